/*
 * Turns one font file into index faces. faces loads the file privately, then finds the name it
 * renders under and each named instance. face fills each such name with the registry's facts and a
 * signature for each indexed character. The registry and renderer belong to the indexer, and every
 * face call reuses the outline_ buffer, so one indexer serves one thread at a time.
 */
#include "engine/glyphindex/FontFileIndexer.h"

#include "engine/fontfiles/FontFiles.h"
#include "platform/FontRegistry.h"
#include "platform/GlyphOutlineGrid.h"
#include "platform/TextRenderer.h"

namespace glyphscope {
namespace {

// The em the outlines are scaled to (they are not drawn there: only a raster face's glyphs are,
// and its nearest strike is taken).
constexpr int kIndexEmPixels = 40;

} // namespace

FontFileIndexer::FontFileIndexer()
    : registry_(std::make_unique<FontRegistry>()),
      text_(std::make_unique<TextRenderer>(*registry_)) {}

FontFileIndexer::~FontFileIndexer() = default;

std::vector<IndexedFace> FontFileIndexer::faces(const std::string& path) {
    std::vector<IndexedFace> found;
    // The load lasts until faces returns, so every face call below draws from this file; for a
    // .PFM file the spec also names its .PFB companion.
    const LoadedFont font(*registry_, fontResourceSpec(path));
    if (!font.loaded())
        return found;
    std::string faceName;
    // faceName starts empty and stays empty when no name is found, and the check below then treats
    // the file like one that cannot be loaded.
    GetFontNameFromFile(*registry_, path, faceName);
    if (faceName.empty())
        return found;
    std::vector<std::string> charsets;
    // The symbol flag of the file's own face is given to each named instance as well; the charset
    // names are not kept.
    const bool symbol = IsSymbolFont(*registry_, faceName, charsets);
    found.push_back(face(faceName, symbol));
    for (const std::string& instance : registry_->namedInstanceNames(font.spec()))
        found.push_back(face(instance, symbol));
    return found;
}

IndexedFace FontFileIndexer::face(const std::string& faceName, bool symbol) {
    IndexedFace face;
    face.faceName = faceName;
    face.symbol = symbol;
    const std::vector<FaceFacts> drawn = registry_->drawnFaces(faceName);
    if (!drawn.empty()) {
        // Only the first drawn face's facts are taken; when there are none, these fields keep
        // their defaults.
        const FaceFacts& facts = drawn.front();
        face.family = facts.familyName;
        face.typographicFamily = facts.typographicFamily;
        face.style = facts.styleName;
        face.version = facts.version;
        face.faceIndex = facts.faceIndex;
        face.weight = facts.weight;
        face.italic = facts.italic;
    }
    const LogicalFont font{faceName, -kIndexEmPixels, false, false};
    for (std::size_t slot = 0; slot < kIndexedCharacters.size(); ++slot) {
        const char32_t character = kIndexedCharacters[slot];
        OutlinePlacement outline;
        double aspect = outlineOnGridAsDesigned(*text_, font, character, kSignatureGrid,
                                                kSignatureGrid, outline_, outline);
        CoverageGrid grid;
        GlyphPlacement placement;
        if (aspect > 0) {
            grid = {kSignatureGrid, kSignatureGrid, std::vector<float>(outline_.size())};
            for (std::size_t i = 0; i < outline_.size(); ++i)
                grid.values[i] = float(outline_[i]) / 255.0f;
            // The outline case records the em as 40 * 64 = 2560, while the bitmap case records 40,
            // so each placement carries the em its own numbers go with.
            placement = {kIndexEmPixels * 64L, outline.left,   outline.right,
                         outline.top,          outline.bottom, outline.advance};
        } else if (aspect < 0) { // a glyph that comes as a bitmap: its drawing averaged down
            const long advance = text_->extent(font, std::u32string(1, character)).width;
            const GlyphCoverage ink = text_->coverage(font, character);
            placement = {kIndexEmPixels, ink.left,           ink.left + ink.width,
                         ink.top,        ink.top + ink.rows, advance};
            grid = drawingOnGrid(ink, kSignatureGrid, kSignatureGrid, aspect);
        }
        if (aspect <= 0)
            continue;
        // The present bit and the signature are set together; a character with no glyph, where
        // aspect is 0, leaves both unset.
        face.present.set(slot);
        face.glyphs[slot] = makeSignature(grid, aspect, placement);
    }
    return face;
}

} // namespace glyphscope
