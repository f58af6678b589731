#include "platform/FontFace.h"

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// FreeType's read hook: count bytes at offset into buffer; with count 0 only a seek, which
// succeeds when offset is inside the file.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    const int fd = int(stream->descriptor.value);
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, buffer + done, count - done, off_t(offset + done));
        if (got <= 0)
            break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void closeFile(FT_Stream stream) {
    if (stream->descriptor.value >= 0)
        ::close(int(stream->descriptor.value));
    stream->descriptor.value = -1;
}

} // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, long index) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(info.st_size);
    stream->descriptor.value = fd;
    stream->read = readAt;
    stream->close = closeFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream.get();
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) {
        closeFile(stream.get()); // unless FreeType did already
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(stream), nextSerial()));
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
