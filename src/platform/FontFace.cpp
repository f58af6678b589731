#include "platform/FontFace.h"

#include "platform/FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace glyphscope {
namespace {

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Page-sized blocks, a few of them: FreeType reads the table directory, then jumps between
// tables at both ends of the file (cmap, loca, glyf, hmtx) and back, many small pieces each.
constexpr unsigned long kBlockSize = 4096;
constexpr int kBlocks = 8;

} // namespace

// FreeType's small reads are served from the last few blocks of the file read, so that most
// of them cost no system call; large ones go straight to the file.
struct FontFace::File {
    struct Block {
        unsigned long start = 0;
        unsigned long length = 0; // 0: empty
        unsigned long lastUse = 0;
        unsigned char data[kBlockSize];
    };

    FT_StreamRec stream{};
    int fd = -1;
    Block blocks[kBlocks];
    unsigned long uses = 0;

    // pread until count bytes or the end of the file; the bytes read. Nothing is asked for
    // past the size the file had when opened: a read there would only find the end.
    unsigned long readDirect(unsigned long offset, unsigned char* buffer, unsigned long count) {
        count = offset < stream.size ? std::min(count, stream.size - offset) : 0;
        unsigned long done = 0;
        while (done < count) {
            const ssize_t got = ::pread(fd, buffer + done, count - done, off_t(offset + done));
            if (got <= 0)
                break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }

    // The block that starts at start, read now unless it is held; the least recently used
    // one gives way.
    const Block& blockAt(unsigned long start) {
        Block* victim = &blocks[0];
        for (Block& block : blocks) {
            if (block.length > 0 && block.start == start) {
                block.lastUse = ++uses;
                return block;
            }
            if (block.lastUse < victim->lastUse)
                victim = &block;
        }
        victim->start = start;
        victim->length = readDirect(start, victim->data, kBlockSize);
        victim->lastUse = ++uses;
        return *victim;
    }

    unsigned long read(unsigned long offset, unsigned char* buffer, unsigned long count) {
        if (count >= 2 * kBlockSize)
            return readDirect(offset, buffer, count);
        unsigned long done = 0;
        while (done < count) {
            const unsigned long position = offset + done;
            const Block& block = blockAt(position - position % kBlockSize);
            const unsigned long inBlock = position - block.start;
            if (inBlock >= block.length)
                break; // the end of the file
            const unsigned long piece = std::min(count - done, block.length - inBlock);
            std::memcpy(buffer + done, block.data + inBlock, piece);
            done += piece;
        }
        return done;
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
    std::unique_ptr<File> file(new File); // blocks are filled before they are read
    // Opened without waiting and only when it is a regular file: a FIFO would block the open
    // until a writer comes, and a device may never end.
    std::string reason;
    std::uint64_t size = 0;
    file->fd = openRegularFile(path, O_RDONLY, 0, reason, &size);
    if (file->fd < 0)
        return nullptr;
    file->stream.size = static_cast<unsigned long>(size);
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
