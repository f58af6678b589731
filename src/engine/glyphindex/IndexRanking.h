#pragma once

// Ranks a source's faces from the index alone, no font file opened: each face's signatures of
// the sample's characters against the characters' pictures, by the likeness the rough pass's
// candidate score uses (the outline's ink box on a grid, its ratio and its amount of ink). For a
// word whose letters could not be cut apart, the face's signatures of its letters are set side by
// side as the face would set them, and that is compared with the word's picture.

#include "engine/glyphindex/GlyphIndex.h"
#include "engine/imaging/Bitmap.h"
#include "engine/matching/RefinedMeasure.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace glyphscope {

struct IndexQueryCharacter {
    Bitmap picture; // the character as cut from the sample
    char32_t codepoint = 65;
};

class IndexQuery {
public:
    // The characters of the sample, or none and the picture of the whole word with its text.
    IndexQuery(const std::vector<IndexQueryCharacter>& characters, const Bitmap& wordPicture,
               const std::u32string& wordText);

    // How much the face looks like the sample, 0..100; a character the face lacks counts 0.
    double score(const IndexedFace& face) const;

private:
    double wordScore(const IndexedFace& face) const;

    std::vector<PreparedSample> characters_;
    std::vector<int> slots_; // each character's place among the indexed ones, or -1
    PreparedSample word_;
    std::u32string wordText_;
};

struct LikelyFileChoice {
    std::unordered_set<std::string> drawn; // the files to draw
    // Chosen files that hold exactly the faces of a drawn file (the same names, styles and
    // versions: a copy, the same release at another path), by the drawn file. They would give
    // the drawn file's rows again, so they are only its other paths.
    std::unordered_map<std::string, std::vector<std::string>> sameFaces;
};

// The files of the best `faces` faces of files (the symbol faces only when symbols are asked
// for), ranked by the query; every file of a face tied with the last one is taken too, faces of
// one identity count once with all their files, and a file the index does not cover is always
// drawn (it can only be judged by drawing it). Of files that hold the same faces, the first in
// files is drawn.
LikelyFileChoice likelyFiles(const IndexQuery& query, const GlyphIndex& index,
                             const std::vector<std::string>& files, std::size_t faces,
                             bool symbols);

} // namespace glyphscope
