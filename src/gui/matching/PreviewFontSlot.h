#pragma once

#include <string>

namespace glyphscope {

class FontRegistry;
class Workspace;

// The one font file loaded privately for the sample preview. Its resource spec is listed in
// the workspace's preview fonts (at most one entry) for as long as it is loaded; the last
// one is unloaded when the slot goes. The registry must outlive the slot.
class PreviewFontSlot {
public:
    PreviewFontSlot(FontRegistry& registry, Workspace& workspace);
    ~PreviewFontSlot();
    PreviewFontSlot(const PreviewFontSlot&) = delete;
    PreviewFontSlot& operator=(const PreviewFontSlot&) = delete;

    // Makes spec the loaded preview font. The new file is loaded before the previous one is
    // unloaded, and only when it loads does it replace it: a file that can no longer be loaded
    // leaves the previous font loaded, so the preview keeps showing the face it names. False
    // when spec could not be loaded.
    bool load(const std::string& spec);
    const std::string& loadedSpec() const { return spec_; }

private:
    void unload();

    FontRegistry& registry_;
    Workspace& workspace_;
    std::string spec_;
};

} // namespace glyphscope
