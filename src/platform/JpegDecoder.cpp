#include "platform/JpegDecoder.h"

#include "platform/ImageDecodeError.h"
#include "platform/PictureFile.h"

#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE
#include <jerror.h>
#include <jpeglib.h>

namespace glyphscope {
namespace {

// libjpeg reports a failure through error_exit, which jumps back to the setjmp of the function
// that called it. Those functions (readHeader, readPixels) hold only plain data, so that the
// jump skips no destructor; what needs cleaning up is owned by the session in decodeJpeg.
struct JpegErrors {
    jpeg_error_mgr manager; // first, so that the library's pointer to it leads here
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegSession {
    PictureFile file;
    jpeg_decompress_struct decoder{};
    JpegErrors errors{};
    bool created = false;

    JpegSession() = default;
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
    ~JpegSession() {
        if (created)
            jpeg_destroy_decompress(&decoder);
    }
};

[[noreturn]] void onJpegError(j_common_ptr decoder) {
    auto* errors = reinterpret_cast<JpegErrors*>(decoder->err);
    (*decoder->err->format_message)(decoder, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (stray bytes between markers and the like) pass quietly, as they did with Qt's
// reader, except those that say picture data is missing: the end of the file, or a marker (an
// end marker after a cut, say) where the coded data should go on. Such a file is refused rather
// than shown with its missing part filled in grey.
void onJpegMessage(j_common_ptr decoder, int level) {
    const int code = decoder->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        onJpegError(decoder);
}

bool readHeader(JpegSession* session) {
    jpeg_decompress_struct* decoder = &session->decoder;
    decoder->err = jpeg_std_error(&session->errors.manager);
    session->errors.manager.error_exit = onJpegError;
    session->errors.manager.emit_message = onJpegMessage;
    if (setjmp(session->errors.jump))
        return false;
    session->created = true;
    jpeg_create_decompress(decoder);
    jpeg_stdio_src(decoder, session->file.get());
    jpeg_read_header(decoder, TRUE);
    // The library's defaults are what Qt's reader used: the accurate integer DCT and smooth
    // chroma upsampling, CMYK and YCCK given as (Adobe's inverted) CMYK.
    jpeg_calc_output_dimensions(decoder);
    return true;
}

std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

bool readPixels(JpegSession* session, std::uint32_t* pixels) {
    jpeg_decompress_struct* decoder = &session->decoder;
    if (setjmp(session->errors.jump))
        return false;
    jpeg_start_decompress(decoder);
    const JDIMENSION width = decoder->output_width;
    const int components = decoder->output_components;
    JSAMPARRAY row = (*decoder->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(decoder),
                                                   JPOOL_IMAGE, width * components, 1);
    while (decoder->output_scanline < decoder->output_height) {
        std::uint32_t* out = pixels + std::size_t(decoder->output_scanline) * width;
        jpeg_read_scanlines(decoder, row, 1);
        const JSAMPLE* in = row[0];
        for (JDIMENSION x = 0; x < width; ++x, in += components) {
            if (components == 1) {
                out[x] = opaque(in[0], in[0], in[0]);
            } else if (components == 3) {
                out[x] = opaque(in[0], in[1], in[2]);
            } else { // inverted CMYK: the ink's absence, scaled by the black's absence
                const std::uint32_t k = in[3];
                out[x] = opaque(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
            }
        }
    }
    // Nothing after the last row changes the picture: what follows it is not read.
    return true;
}

} // namespace

DecodedImage decodeJpeg(const std::string& path) {
    JpegSession session;
    session.file = openPictureFile(path);
    if (!readHeader(&session))
        throw imageDecodeError(path, session.errors.message);

    const jpeg_decompress_struct& decoder = session.decoder;
    const long long width = decoder.output_width;
    const long long height = decoder.output_height;
    if (width * height > kMaxPicturePixels)
        throw imageDecodeError(path, pictureTooLargeReason(width, height));
    const int components = decoder.output_components;
    if (components != 1 && components != 3 &&
        !(components == 4 && decoder.out_color_space == JCS_CMYK))
        throw imageDecodeError(path, "the picture's colour channels are not grey, RGB or CMYK");

    DecodedImage image;
    image.width = int(width);
    image.height = int(height);
    image.argb.resize(std::size_t(width) * std::size_t(height));
    if (!readPixels(&session, image.argb.data()))
        throw imageDecodeError(path, session.errors.message);
    return image;
}

} // namespace glyphscope
