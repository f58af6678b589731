#include "platform/FontFace.h"

#include <algorithm>
#include <atomic>

#include FT_SIZES_H

namespace glyphscope {
namespace {

constexpr std::size_t kKeptSizes = 4;

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path,
                                         long index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(face, nextSerial()));
}

FontFace::~FontFace() { FT_Done_Face(face_); } // frees the cached sizes too

bool FontFace::usePixelSize(int ppem) { return ppem > 0 && activate(ppem, false, ppem); }

bool FontFace::useStrike(int index) {
    return index >= 0 && index < face_->num_fixed_sizes && activate(-(index + 1), true, index);
}

bool FontFace::activate(int key, bool strike, int value) {
    if (activeKey_ == key)
        return true;
    for (auto it = sizes_.begin(); it != sizes_.end(); ++it)
        if (it->key == key) {
            if (FT_Activate_Size(it->size) != 0)
                return false;
            // Most recently used last, so that the front is the one to let go.
            std::rotate(it, it + 1, sizes_.end());
            activeKey_ = key;
            return true;
        }
    if (sizes_.size() == kKeptSizes) {
        FT_Done_Size(sizes_.front().size);
        sizes_.erase(sizes_.begin());
    }
    FT_Size size = nullptr;
    if (FT_New_Size(face_, &size) != 0)
        return false;
    FT_Activate_Size(size);
    const FT_Error error =
        strike ? FT_Select_Size(face_, value) : FT_Set_Pixel_Sizes(face_, 0, FT_UInt(value));
    if (error != 0) {
        FT_Done_Size(size);
        activeKey_ = 0;
        return false;
    }
    sizes_.push_back({key, size});
    activeKey_ = key;
    return true;
}

} // namespace glyphscope
