#include "platform/Error.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageDecoderSvg.h"
#include "platform/ModuleDecoders.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <emf2svg.h>
#include <fstream>
#include <iterator>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <memory>
#include <optional>
#include <utility>

namespace glyphscope {
namespace {

constexpr double kPixelsPerInch = 96;

[[noreturn]] void failDecode(const std::string& path, const std::string& reason) {
    throw Error(ErrorKind::Decode, "Cannot read the metafile \"" + path + "\": " + reason);
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(ErrorKind::Io, "Cannot open \"" + path + "\".");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* wmfReason(wmf_error_t error) {
    switch (error) {
    case wmf_E_InsMem:
        return "out of memory";
    case wmf_E_BadFile:
        return "the file cannot be read";
    case wmf_E_BadFormat:
        return "not a valid Windows metafile";
    case wmf_E_EOF:
        return "the file ends too early";
    default:
        return "the metafile cannot be drawn";
    }
}

std::int32_t readInt32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[offset + std::size_t(i)]);
    return std::int32_t(value);
}

std::int16_t readInt16(const std::string& bytes, std::size_t offset) {
    return std::int16_t(std::uint8_t(bytes[offset]) | (std::uint8_t(bytes[offset + 1]) << 8));
}

// The frame of a placeable metafile's header (its bounding box in units of 1/inch inch) in
// points, the unit of libwmf's drawing coordinates; none for a metafile without that header.
std::optional<std::pair<double, double>> placeableFrameInPoints(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string header(22, '\0');
    if (!in.read(header.data(), std::streamsize(header.size())) ||
        std::uint32_t(readInt32(header, 0)) != 0x9AC6CDD7u)
        return std::nullopt;
    const int inch = std::uint16_t(readInt16(header, 14));
    const int width = readInt16(header, 10) - readInt16(header, 6);
    const int height = readInt16(header, 12) - readInt16(header, 8);
    if (inch == 0 || width <= 0 || height <= 0)
        return std::nullopt;
    return std::pair{width * 72.0 / inch, height * 72.0 / inch};
}

// One libwmf session; the API object owns every buffer it hands out.
class WmfSession {
public:
    WmfSession() = default;
    ~WmfSession() {
        if (api_) {
            if (opened_)
                wmf_file_close(api_);
            wmf_api_destroy(api_);
        }
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    // Translates the metafile to SVG at its own size; returns the document and its size.
    std::string toSvg(const std::string& path, int& width, int& height) {
        wmfAPI_Options options;
        std::memset(&options, 0, sizeof options);
        options.function = wmf_svg_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        check(path, wmf_api_create(&api_, flags, &options));
        check(path, wmf_file_open(api_, path.c_str()));
        opened_ = true;

        wmfD_Rect bbox;
        check(path, wmf_scan(api_, 0, &bbox));
        unsigned int displayWidth = 0;
        unsigned int displayHeight = 0;
        check(path, wmf_display_size(api_, &displayWidth, &displayHeight, kPixelsPerInch,
                                     kPixelsPerInch));
        if (displayWidth == 0 || displayHeight == 0)
            failDecode(path, "the picture has no usable size");
        if (1LL * displayWidth * displayHeight > kMaxPicturePixels)
            failDecode(path, pictureTooLargeReason(displayWidth, displayHeight));

        // libwmf fits the drawn records' own extent to the picture; a placeable metafile
        // instead fixes its frame, which is the whole picture.
        if (const auto frame = placeableFrameInPoints(path)) {
            bbox.TL.x = 0;
            bbox.TL.y = 0;
            bbox.BR.x = float(frame->first);
            bbox.BR.y = float(frame->second);
        }

        wmf_svg_t* device = WMF_SVG_GetData(api_);
        device->out = wmf_stream_create(api_, nullptr); // in memory
        device->Description = const_cast<char*>("Glyphscope");
        device->bbox = bbox;
        device->width = displayWidth;
        device->height = displayHeight;
        const wmf_error_t played = wmf_play(api_, 0, &bbox);
        char* buffer = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api_, device->out, &buffer, &length);
        check(path, played);
        if (!buffer)
            failDecode(path, "nothing was drawn");
        width = int(displayWidth);
        height = int(displayHeight);
        return std::string(buffer, length);
    }

private:
    static void check(const std::string& path, wmf_error_t error) {
        if (error != wmf_E_None)
            failDecode(path, wmfReason(error));
    }

    wmfAPI* api_ = nullptr;
    bool opened_ = false;
};

} // namespace

DecodedImage drawWindowsMetafile(const std::string& path) {
    int width = 0;
    int height = 0;
    const std::string svg = WmfSession().toSvg(path, width, height);
    return renderSvg(svg, width, height, path);
}

DecodedImage drawEnhancedMetafile(const std::string& path) {
    std::string contents = readWholeFile(path);
    // The header record: type 1, then the bounds in device pixels, the frame in 0.01 mm, and
    // the signature " EMF".
    constexpr std::size_t kHeaderSize = 88;
    if (contents.size() < kHeaderSize || readInt32(contents, 0) != 1 ||
        readInt32(contents, 40) != 0x464D4520)
        failDecode(path, "not an enhanced metafile");
    // The header's own size, and its description (UTF-16 text, its length at 60 and its place at
    // 64) inside it: the converter reads the description wherever the header says it is.
    const auto field = [&](std::size_t offset) {
        return (long long)std::uint32_t(readInt32(contents, offset));
    };
    const long long headerSize = field(4), descriptionLength = field(60), descriptionAt = field(64);
    const long long smallest = kHeaderSize;
    const bool describedInside =
        (descriptionLength == 0 && descriptionAt == 0) ||
        (descriptionAt >= smallest && descriptionAt + 2 * descriptionLength <= headerSize);
    if (headerSize < smallest || headerSize > (long long)contents.size() || !describedInside)
        failDecode(path, "the header record is damaged");
    // Sizes in 64 bits: the header's 32-bit fields may hold anything, and their differences
    // overflow 32 bits.
    auto framePixels = [&](std::size_t lowOffset) {
        const double hundredthsOfMm =
            double(readInt32(contents, lowOffset + 8)) - double(readInt32(contents, lowOffset));
        return std::llround(hundredthsOfMm * kPixelsPerInch / 2540);
    };
    long long width = framePixels(24);
    long long height = framePixels(28);
    if (width <= 0 || height <= 0) { // no frame: the bounds, inclusive of both edges
        width = 1LL * readInt32(contents, 16) - readInt32(contents, 8) + 1;
        height = 1LL * readInt32(contents, 20) - readInt32(contents, 12) + 1;
    }
    if (width <= 0 || height <= 0)
        failDecode(path, "the picture has no usable size");
    if (width > kMaxPicturePixels || height > kMaxPicturePixels ||
        width * height > kMaxPicturePixels)
        failDecode(path, pictureTooLargeReason(width, height));

    generatorOptions options;
    std::memset(&options, 0, sizeof options);
    options.nameSpace = const_cast<char*>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    options.imgWidth = double(width);
    options.imgHeight = double(height);
    char* output = nullptr;
    std::size_t outputLength = 0;
    const int converted =
        emf2svg(contents.data(), contents.size(), &output, &outputLength, &options);
    std::unique_ptr<char, decltype(&std::free)> svg(output, &std::free);
    if (!converted || !output)
        failDecode(path, "the records cannot be drawn");
    return renderSvg(std::string_view(output, outputLength), int(width), int(height), path);
}

} // namespace glyphscope
