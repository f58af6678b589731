#include "platform/FontFace.h"

#include <atomic>

namespace glyphscope {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, long index) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(face, nextSerial()));
}

FontFace::~FontFace() {
    FT_Done_Face(face_);
}

bool FontFace::usePixelSize(int ppem) {
    if (ppem <= 0)
        return false;
    if (activeKey_ == ppem)
        return true;
    activeKey_ = FT_Set_Pixel_Sizes(face_, 0, FT_UInt(ppem)) == 0 ? ppem : 0;
    return activeKey_ != 0;
}

bool FontFace::useStrike(int index) {
    if (index < 0 || index >= face_->num_fixed_sizes)
        return false;
    if (activeKey_ == -(index + 1))
        return true;
    activeKey_ = FT_Select_Size(face_, index) == 0 ? -(index + 1) : 0;
    return activeKey_ != 0;
}

} // namespace glyphscope
