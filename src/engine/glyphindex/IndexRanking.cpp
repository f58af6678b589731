#include "engine/glyphindex/IndexRanking.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace glyphscope {
namespace {

// A word's grid is this many rows, as a character's is.
constexpr int kWordGridHeight = kSignatureGrid;
// The advance given to a letter the index does not hold (a space, an accented letter).
constexpr int kUnknownAdvance = kSignatureUnits / 3;

struct Placed {
    const GlyphSignature* glyph;
    int left, right, top, bottom; // in signature units, the pen's origin of the word at 0
};

// The coverage of the word's grid, each cell read at its centre from the glyph whose box holds
// it (the darker where boxes overlap).
CoverageGrid wordGrid(const std::vector<Placed>& letters, int left, int right, int top, int bottom,
                      int width) {
    CoverageGrid grid{width, kWordGridHeight,
                      std::vector<float>(std::size_t(width) * kWordGridHeight, 0.0f)};
    std::vector<CoverageGrid> cells;
    for (const Placed& letter : letters)
        cells.push_back(signatureGrid(*letter.glyph));
    for (int gy = 0; gy < kWordGridHeight; ++gy) {
        const double y = top + (gy + 0.5) * (bottom - top) / kWordGridHeight;
        for (int gx = 0; gx < width; ++gx) {
            const double x = left + (gx + 0.5) * (right - left) / width;
            float value = 0;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                const Placed& letter = letters[i];
                if (x < letter.left || x >= letter.right || y < letter.top || y >= letter.bottom)
                    continue;
                const int cx = std::min(kSignatureGrid - 1, int((x - letter.left) * kSignatureGrid /
                                                                (letter.right - letter.left)));
                const int cy = std::min(kSignatureGrid - 1, int((y - letter.top) * kSignatureGrid /
                                                                (letter.bottom - letter.top)));
                value = std::max(value, cells[i].at(cx, cy));
            }
            grid.values[std::size_t(gy) * width + gx] = value;
        }
    }
    return grid;
}

// What tells two files apart that hold the same faces: every face's names, style and version.
// Empty when one of its faces has no version (it may differ from another of its name).
std::vector<std::string> facesKey(const IndexEntry& entry) {
    std::vector<std::string> key;
    for (const IndexedFace& face : entry.faces) {
        if (face.version.empty())
            return {};
        key.push_back(face.faceName + '\n' + face.family + '\n' + face.style + '\n' + face.version +
                      '\n' + std::to_string(face.faceIndex));
    }
    return key;
}

// The chosen files, those that hold the faces of a file before them in files set apart.
LikelyFileChoice drawnOnce(const std::unordered_set<std::string>& chosen, const GlyphIndex& index,
                           const std::vector<std::string>& files) {
    LikelyFileChoice choice;
    std::map<std::vector<std::string>, const std::string*> firstWithFaces;
    for (const std::string& path : files) {
        if (!chosen.contains(path))
            continue;
        const IndexEntry* entry = index.entry(path);
        std::vector<std::string> key = entry ? facesKey(*entry) : std::vector<std::string>();
        if (!key.empty()) {
            const auto [first, added] = firstWithFaces.try_emplace(std::move(key), &path);
            if (!added) {
                choice.sameFaces[*first->second].push_back(path);
                continue;
            }
        }
        choice.drawn.insert(path);
    }
    return choice;
}

} // namespace

IndexQuery::IndexQuery(const std::vector<IndexQueryCharacter>& characters,
                       const Bitmap& wordPicture, const std::u32string& wordText) {
    for (const IndexQueryCharacter& character : characters) {
        characters_.push_back(
            prepareSampleOnGrid(character.picture, kSignatureGrid, kSignatureGrid));
        slots_.push_back(indexedCharacterSlot(character.codepoint));
    }
    if (characters.empty() && !wordText.empty()) {
        word_ = prepareSample(wordPicture, kWordGridHeight);
        wordText_ = wordText;
    }
}

double IndexQuery::score(const IndexedFace& face) const {
    if (characters_.empty())
        return wordScore(face);
    double sum = 0;
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const int slot = slots_[i];
        if (slot < 0 || !face.present[std::size_t(slot)] || characters_[i].grid.values.empty())
            continue;
        const GlyphSignature& glyph = face.glyphs[std::size_t(slot)];
        sum += likeness(characters_[i], signatureGrid(glyph), signatureAspect(glyph));
    }
    return sum / double(characters_.size());
}

double IndexQuery::wordScore(const IndexedFace& face) const {
    if (word_.grid.values.empty())
        return 0;
    std::vector<Placed> letters;
    int pen = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const char32_t letter : wordText_) {
        const int slot = indexedCharacterSlot(letter);
        if (slot < 0 || !face.present[std::size_t(slot)]) {
            pen += kUnknownAdvance;
            continue;
        }
        const GlyphSignature& glyph = face.glyphs[std::size_t(slot)];
        const Placed placed{&glyph, pen + glyph.left, pen + std::max(glyph.right, glyph.left),
                            glyph.top, std::max(glyph.bottom, glyph.top)};
        if (letters.empty())
            left = placed.left, right = placed.right, top = placed.top, bottom = placed.bottom;
        left = std::min(left, placed.left), right = std::max(right, placed.right);
        top = std::min(top, placed.top), bottom = std::max(bottom, placed.bottom);
        letters.push_back(placed);
        pen += glyph.advance;
    }
    if (letters.empty() || right <= left || bottom <= top)
        return 0;
    const double aspect = double(right - left) / (bottom - top);
    return likeness(word_, wordGrid(letters, left, right, top, bottom, word_.grid.width), aspect);
}

LikelyFileChoice likelyFiles(const IndexQuery& query, const GlyphIndex& index,
                             const std::vector<std::string>& files, std::size_t faces,
                             bool symbols) {
    // Faces of one identity (copies of a file, the same release at several paths) are one face,
    // as they are one row: the faces chosen are distinct, and all their files are drawn.
    struct Face {
        double score = -1;
        std::vector<const std::string*> paths;
    };
    std::map<std::tuple<std::string, std::string, std::string, long, std::string>, Face> scored;
    std::unordered_set<std::string> likely;
    for (const std::string& path : files) {
        const IndexEntry* entry = index.entry(path);
        if (!entry) {
            likely.insert(path);
            continue;
        }
        for (const IndexedFace& indexed : entry->faces) {
            if (indexed.symbol != symbols)
                continue;
            // A face without a version may differ from another of its name: it stands alone.
            Face& face =
                scored[{indexed.family, indexed.style, indexed.version, indexed.faceIndex,
                        indexed.version.empty() ? path + '\n' + indexed.faceName : std::string()}];
            face.score = std::max(face.score, query.score(indexed));
            face.paths.push_back(&path);
        }
    }
    std::vector<const Face*> ranked;
    ranked.reserve(scored.size());
    for (const auto& [identity, face] : scored)
        ranked.push_back(&face);
    if (faces == 0) {
        ranked.clear();
    } else if (ranked.size() > faces) {
        const auto higher = [](const Face* a, const Face* b) { return a->score > b->score; };
        std::nth_element(ranked.begin(), ranked.begin() + std::ptrdiff_t(faces - 1), ranked.end(),
                         higher);
        const double last = ranked[faces - 1]->score;
        std::erase_if(ranked, [last](const Face* face) { return face->score < last; });
    }
    for (const Face* face : ranked)
        for (const std::string* path : face->paths)
            likely.insert(*path);
    return drawnOnce(likely, index, files);
}

} // namespace glyphscope
