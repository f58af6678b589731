#pragma once

#include <QImage>
#include <array>

namespace glyphscope {

// `ImageList2`: the nine 16 x 16 type icons of the preview list, drawn here. 0..5 are the font
// type codes (0 a red V, 1 a red italic a, 2 a red A, 3 a blue double T, 4 a blue-violet O,
// 5 a green O), 6 a red question mark on a yellow disc (not loaded), 7 a folder, 8 a white
// exclamation mark on a red disc (loaded but not enumerated).
class TypeIcons {
public:
    static constexpr int kCount = 9;
    static constexpr int kSize = 16;

    TypeIcons();
    // The icon of index; an index out of range gives icon 0.
    const QImage& icon(int index) const;

private:
    std::array<QImage, kCount> icons_;
};

} // namespace glyphscope
