/*
 * Keeps one privately registered preview font. load registers the new spec first, then drops the
 * old one from the registry and from the workspace's preview font list, and lists the new one. The
 * destructor drops only the registry entry.
 */
#include "gui/matching/PreviewFontSlot.h"

#include "gui/workspace/Workspace.h"
#include "platform/FontRegistry.h"

namespace glyphscope {

PreviewFontSlot::PreviewFontSlot(FontRegistry& registry, Workspace& workspace)
    : registry_(registry), workspace_(workspace) {}

PreviewFontSlot::~PreviewFontSlot() {
    // Only the registry: the workspace may already be gone when its pages are freed.
    if (!spec_.empty())
        registry_.remove(spec_);
}

bool PreviewFontSlot::load(const std::string& spec) {
    // Asking again for the loaded spec is a no-op that reports success without registering it
    // twice.
    if (!spec_.empty() && spec == spec_)
        return true;
    // A count below 1 is a failure: the previous font and the list stay as they were.
    if (registry_.add(spec) < 1)
        return false;
    unload();
    spec_ = spec;
    QStringList fonts = workspace_.previewFonts();
    fonts.append(QString::fromStdString(spec));
    workspace_.setPreviewFonts(fonts);
    return true;
}

void PreviewFontSlot::unload() {
    if (spec_.empty())
        return;
    registry_.remove(spec_);
    QStringList fonts = workspace_.previewFonts();
    fonts.removeAll(QString::fromStdString(spec_));
    workspace_.setPreviewFonts(fonts);
    spec_.clear();
}

} // namespace glyphscope
