#pragma once

// Reading the letters of a cleaned picture of lettering. The picture is cut into characters as a
// search cuts it, a text reader reads the whole line, and the letters it read are matched to the
// cut characters by where they lie, so that every cut character gets a proposed letter. The user
// corrects what the reader got wrong; nothing here knows of windows.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/InkRuns.h"

#include <string>
#include <vector>

namespace glyphscope {

// One character cut out of the picture, with what the reader saw there.
struct ReadCharacter {
    InkRun box;          // where the character lies in the picture that was read
    Bitmap picture;      // the character at its own size, its ink only: what a search compares
    std::u32string text; // the letter the reader proposes; empty when it read none there
    // The reading and the cut disagree here: the reader saw no letter or several letters in
    // this character, or one of its letters lies over this and another character.
    bool disagrees = false;
};

struct WordReading {
    std::vector<ReadCharacter> characters; // left to right
    // Empty when the reader ran. Otherwise why it could not (no reader installed, no language
    // data): the characters are cut all the same, with no letters, for the user to type.
    std::string problem;

    // The proposed letters of the characters in order (a character read as nothing adds none).
    std::u32string text() const;
};

// Cuts a black-on-white picture (cleaned as "Auto clean" leaves it) into its characters and
// reads them. When the reader finds more letters than the ink runs hold (touching letters), the
// picture is cut to that many where it can be; when it finds fewer, the pieces of one letter
// read (a letter fallen apart) are joined. No characters when the picture holds no ink.
// Opens the reader itself; may run on any thread.
WordReading readWord(const Bitmap& cleaned);

} // namespace glyphscope
