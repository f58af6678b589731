// Feeds arbitrary bytes to the font layer as a raster font (".FON") file, the way a matching
// run loads one: its faces must load or be refused, give the face name it renders under, and
// draw from their strikes at small, odd and large heights without reading outside the file or
// the target, then unload.

#include "engine/fontfiles/FontFiles.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glyphscope;
    static FontRegistry registry;
    // A face name the file does not give falls back to the installed fonts; they are listed
    // once here, so that fontconfig's lasting memory is not counted against one input.
    static const bool installedListed = !registry.installedFamilies().empty();
    (void)installedListed;
    // The face-name rules go by the extension, so the input is a file with that name.
    static const std::string path =
        "/tmp/glyphscope-fuzz-raster-" + std::to_string(::getpid()) + ".fon";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    {
        const LoadedFont font(registry, fontResourceSpec(path));
        if (font.loaded()) {
            std::string canvasFaceName = "Unset";
            const std::string name = GetFontNameFromFile(registry, path, canvasFaceName);
            TextRenderer renderer(registry);
            std::vector<std::uint8_t> pixels(64 * 24 * 3);
            const RasterView target{pixels.data(), 64, 24, 64 * 3};
            for (const int height : {-8, 13, -33, 200}) {
                const LogicalFont logical{name, height, height > 0, height == 13};
                const TextExtent extent = renderer.extent(logical, U"Ag\u00e9\u20ac ");
                if (extent.width < 0 || extent.height < 0)
                    std::abort();
                renderer.draw(target, -3, 5, logical, U"Ag\u00e9\u20ac ");
            }
        }
    }
    if (!registry.resourceDescription(fontResourceSpec(path)).empty())
        std::abort(); // the font must be unloaded again
    std::remove(path.c_str());
    return 0;
}
