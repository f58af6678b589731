#include "engine/preview/PreviewRowOrder.h"

#include "engine/common/JobControl.h"
#include "engine/preview/PreviewCell.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"
#include "platform/Utf8Text.h"

#include <algorithm>

namespace glyphscope {

namespace {

bool isBlankOrControl(char32_t character) {
    return character <= 0x20 || (character >= 0x7F && character <= 0xA0);
}

bool drawsText(FontRegistry& registry, TextRenderer& renderer, const std::string& row,
               bool systemSource, const std::u32string& text) {
    PreviewCellInput input;
    input.row = row;
    input.systemSource = systemSource;
    // The cell loads the row's file for as long as it lives: the questions are asked meanwhile.
    const PreviewCell cell(registry, input);
    const PreviewCellPlan& plan = cell.plan();
    if (plan.kind != PreviewCellPlan::Kind::Font)
        return false;
    const LogicalFont font{plan.sampleFace, pixelHeightForPoints(plan.samplePoints), false, false};
    return std::all_of(text.begin(), text.end(), [&](char32_t character) {
        return isBlankOrControl(character) || renderer.hasGlyph(font, character);
    });
}

} // namespace

std::vector<std::size_t> rowsThatDrawTheTextFirst(const std::vector<std::string>& rows,
                                                  bool systemSource, const std::string& text,
                                                  JobControl& control) {
    const std::u32string characters = codePoints(text).value_or(std::u32string());
    FontRegistry registry;
    TextRenderer renderer(registry);
    std::vector<std::size_t> drawing;
    std::vector<std::size_t> lacking;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (control.stopRequested())
            throw OperationAborted();
        bool draws = false;
        try {
            draws = drawsText(registry, renderer, rows[row], systemSource, characters);
        } catch (const std::exception&) {
            // As in its cell: a font FreeType fails on draws nothing, and the others go on.
        }
        (draws ? drawing : lacking).push_back(row);
        // An installed face is asked once: it is not kept open for the rest of the list.
        registry.closeInstalledFaces();
    }
    drawing.insert(drawing.end(), lacking.begin(), lacking.end());
    return drawing;
}

} // namespace glyphscope
