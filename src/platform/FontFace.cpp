#include "platform/FontFace.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphscope {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

constexpr unsigned long kBlockSize = 16 * 1024;

} // namespace

// FreeType asks for many small pieces (table directories, headers, single values): those are
// served from one block of the file read ahead, so that each costs no system call.
struct FontFace::File {
    FT_StreamRec stream{};
    int fd = -1;
    unsigned char block[kBlockSize];
    unsigned long blockStart = 0;
    unsigned long blockLength = 0; // 0: nothing read ahead yet

    // pread until count bytes or the end of the file; the bytes read.
    unsigned long readDirect(unsigned long offset, unsigned char* buffer, unsigned long count) {
        unsigned long done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd, buffer + done, count - done, off_t(offset + done));
            if (got <= 0)
                break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }

    unsigned long read(unsigned long offset, unsigned char* buffer, unsigned long count) {
        if (count >= kBlockSize / 2)
            return readDirect(offset, buffer, count);
        if (offset < blockStart || offset + count > blockStart + blockLength) {
            blockStart = offset;
            blockLength = readDirect(offset, block, kBlockSize);
        }
        const unsigned long available = offset >= blockStart && offset < blockStart + blockLength
                                            ? std::min(count, blockStart + blockLength - offset)
                                            : 0;
        if (available > 0)
            std::memcpy(buffer, block + (offset - blockStart), available);
        return available;
    }

    // FreeType's read hook: count bytes at offset into buffer; with count 0 only a seek,
    // which succeeds when offset is inside the file.
    static unsigned long readHook(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                  unsigned long count) {
        File& file = *static_cast<File*>(stream->descriptor.pointer);
        if (count == 0)
            return offset <= stream->size ? 0 : 1;
        return file.read(offset, buffer, count);
    }

    static void closeHook(FT_Stream stream) {
        static_cast<File*>(stream->descriptor.pointer)->close();
    }

    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, long index) {
    std::unique_ptr<File> file(new File); // the block is filled before it is read
    // Opened without waiting and only when it is a regular file: a FIFO would block the open
    // until a writer comes, and a device may never end.
    std::string reason;
    file->fd = openRegularFile(path, O_RDONLY, 0, reason);
    if (file->fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(file->fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file->close();
        return nullptr;
    }
    file->stream.size = static_cast<unsigned long>(info.st_size);
    file->stream.descriptor.pointer = file.get();
    file->stream.read = File::readHook;
    file->stream.close = File::closeHook;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &file->stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) {
        file->close(); // unless FreeType did already
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, std::move(file), nextSerial()));
}

FontFace::FontFace(FT_Face face, std::unique_ptr<File> file, std::uint64_t serial)
    : face_(face), file_(std::move(file)), serial_(serial) {}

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
