#include "matching/ui/PreviewFontSlot.h"

#include "platform/FontRegistry.h"

namespace glyphscope {

PreviewFontSlot::PreviewFontSlot(FontRegistry& registry, QStringList& previewFonts)
    : registry_(registry), previewFonts_(previewFonts) {}

PreviewFontSlot::~PreviewFontSlot() {
    // Only the registry: the main window's list may already be gone when its pages are freed.
    if (!spec_.empty())
        registry_.remove(spec_);
}

bool PreviewFontSlot::load(const std::string& spec) {
    if (!spec_.empty() && spec == spec_)
        return true;
    if (registry_.add(spec) < 1)
        return false;
    unload();
    spec_ = spec;
    previewFonts_.append(QString::fromStdString(spec));
    return true;
}

void PreviewFontSlot::unload() {
    if (spec_.empty())
        return;
    registry_.remove(spec_);
    previewFonts_.removeAll(QString::fromStdString(spec_));
    spec_.clear();
}

} // namespace glyphscope
