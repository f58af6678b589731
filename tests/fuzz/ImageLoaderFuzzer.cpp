// Feeds arbitrary bytes to the image loader as a file of each supported kind (the first byte
// chooses the extension, and so the decoder). Every input must end as a bitmap or as an error
// the user is shown, never as a crash inside a decoder.

#include "engine/imaging/ImageLoader.h"
#include "platform/Error.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kExtensions[] = {".bmp", ".jpg", ".png", ".gif",
                                              ".ico", ".wmf", ".emf", ".jpeg"};
    if (size == 0)
        return 0;
    const std::string path = "/tmp/glyphscope-fuzz-image-" + std::to_string(::getpid()) +
                             kExtensions[data[0] % std::size(kExtensions)];
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data + 1, 1, size - 1, file) != size - 1)
        std::abort();
    std::fclose(file);
    try {
        const glyphscope::Bitmap bitmap = glyphscope::LoadImageAsBitmap(path);
        if (bitmap.width() < 0 || bitmap.height() < 0)
            std::abort();
    } catch (const glyphscope::Error&) {
        // A clear error is the right answer to a broken file.
    }
    std::remove(path.c_str());
    return 0;
}
