#include "platform/PngDecoder.h"

#include "platform/ImageDecodeError.h"
#include "platform/PictureFile.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

namespace glyphscope {
namespace {

// libpng reports a failure with a longjmp back to the setjmp of the function that called it.
// Those functions (readHeader, readPixels) hold only plain data, so that the jump skips no
// destructor; what needs cleaning up is owned by this session, which lives in decodePng.
struct PngSession {
    PictureFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "the file is not a PNG picture";

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;

    PngSession() = default;
    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;
    ~PngSession() {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void onPngError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->message, sizeof session->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool readHeader(PngSession* session) {
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_init_io(session->png, session->file.get());
    png_read_info(session->png, session->info);
    png_get_IHDR(session->png, session->info, &session->width, &session->height, &session->bitDepth,
                 &session->colourType, nullptr, nullptr, nullptr);
    return true;
}

// Reads every row into rows[y]: one palette index a byte when paletted, else 0xAARRGGBB
// pixels (B, G, R, A in memory on a little-endian machine).
static_assert(std::endian::native == std::endian::little, "rows are read as B, G, R, A bytes");
bool readPixels(PngSession* session, bool paletted, png_bytepp rows) {
    png_structp png = session->png;
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_interlace_handling(png);
    if (paletted) {
        png_set_packing(png);
    } else {
        png_set_expand(png); // grey under 8 bits to 8, tRNS to alpha
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, session->info);
    const png_size_t rowBytes = png_get_rowbytes(png, session->info);
    if (rowBytes != (paletted ? 1 : 4) * png_size_t(session->width)) {
        std::snprintf(session->message, sizeof session->message, "unexpected row layout");
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// The colours of a paletted picture as Qt's reader gives them: the tRNS alphas over the
// palette; an index past the palette takes its first colour, except in a 1-bit picture, whose
// one-colour palette is completed with opaque white.
void paletteColours(png_structp png, png_infop info, int bitDepth, std::uint32_t (&table)[256]) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &palette, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    for (int i = 0; i < 256; ++i) {
        if (i < count) {
            const std::uint32_t alpha = alphas && i < alphaCount ? alphas[i] : 0xFF;
            table[i] = alpha << 24 | std::uint32_t(palette[i].red) << 16 |
                       std::uint32_t(palette[i].green) << 8 | palette[i].blue;
        } else {
            table[i] = bitDepth == 1 ? 0xFFFFFFFFu : i == 0 ? 0 : table[0];
        }
    }
}

} // namespace

DecodedImage decodePng(const std::string& path) {
    PngSession session;
    session.file = openPictureFile(path);
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, onPngError, onPngWarning);
    if (session.png)
        session.info = png_create_info_struct(session.png);
    if (!session.info)
        throw imageDecodeError(path, "out of memory");
    // Some writers leave distances in the compressed data that only the largest window covers.
    png_set_option(session.png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);

    if (!readHeader(&session))
        throw imageDecodeError(path, session.message);
    if (1LL * session.width * session.height > kMaxPicturePixels)
        throw imageDecodeError(path, pictureTooLargeReason(session.width, session.height));

    DecodedImage image;
    image.width = int(session.width);
    image.height = int(session.height);
    image.argb.resize(std::size_t(session.width) * session.height);
    std::vector<png_bytep> rows(session.height);
    for (png_uint_32 y = 0; y < session.height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.argb.data() + std::size_t(y) * session.width);

    const bool paletted = session.colourType == PNG_COLOR_TYPE_PALETTE;
    if (!readPixels(&session, paletted, rows.data()))
        throw imageDecodeError(path, session.message);

    if (paletted) {
        std::uint32_t table[256];
        paletteColours(session.png, session.info, session.bitDepth, table);
        // Each row holds its indexes in its first bytes; widening from the end never
        // overwrites an index not yet read.
        for (png_uint_32 y = 0; y < session.height; ++y)
            for (png_uint_32 x = session.width; x-- > 0;)
                image.argb[std::size_t(y) * session.width + x] = table[rows[y][x]];
    } else if (session.colourType == PNG_COLOR_TYPE_GRAY && session.bitDepth <= 8 &&
               session.bitDepth > 1 && png_get_valid(session.png, session.info, PNG_INFO_tRNS)) {
        // Qt reads such a picture through a grey colour table whose transparent entry is 0.
        for (std::uint32_t& pixel : image.argb)
            if (pixel >> 24 == 0)
                pixel = 0;
    }
    return image;
}

} // namespace glyphscope
