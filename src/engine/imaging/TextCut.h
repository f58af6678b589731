#pragma once

// Cutting a picture of a word into as many characters as its text has. The column scan gives
// one character per run of ink columns, but letters of screen lettering often share columns
// (a kerned "Fo", an italic "ra") or touch: a run then holds several letters. When the scan
// gives fewer characters than the text, the widest runs, measured against the width a letter
// has on average, are split at their column of least ink until the numbers agree, as long as
// that column crosses one short stroke (a touch or an overlap, not the middle of a letter).
// Letters that share columns without touching (italics, kerned pairs) are parted better by
// their connected pieces of ink, which is tried first.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/InkRuns.h"

#include <optional>
#include <vector>

namespace glyphscope {

// The ink runs of the picture, left to right, split as above when there are fewer than wanted;
// more runs than wanted are returned as they are (the caller decides what that means). A
// split piece's rectangle spans the rows that hold ink inside its columns.
std::vector<InkRun> cutIntoCharacters(const Bitmap& picture, int wanted);

// A character cut out of the picture: where it lies and the character as a picture of its own.
struct CutCharacter {
    InkRun box;
    Bitmap picture;
};

// The characters of the picture, left to right. When the ink runs are fewer than wanted, the
// runs' connected pieces of ink (8-neighbours, exactly black) are taken, a piece joining another
// whose columns it mostly shares (the dot of an "i"); when that gives exactly wanted characters,
// each is its pieces' box with only their ink. Otherwise the rectangles of cutIntoCharacters,
// ink and all.
std::vector<CutCharacter> cutCharacters(const Bitmap& picture, int wanted);

// The pictures of cutCharacters alone.
std::vector<Bitmap> cutCharacterPictures(const Bitmap& picture, int wanted);

// The box of all the picture's ink runs; none when it holds no ink.
std::optional<InkRun> inkBoxOf(const Bitmap& picture);

// The whole word: the picture cut to the box of all its ink runs, what the word measure
// compares however the word cuts into characters. Empty when the picture holds no ink.
Bitmap wordPicture(const Bitmap& picture);

} // namespace glyphscope
