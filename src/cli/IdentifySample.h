#pragma once

// What identify searches in a cleaned picture: its characters with the letters the user gave
// (--codepoint, --char, --text) or the reader read, the characters searched one by one and the
// whole word.

#include "engine/imaging/InkRuns.h"
#include "engine/matching/RefinedRanking.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace glyphscope::cli {

// identify's exit codes (the README and the manual page list them).
enum IdentifyExit {
    kFound = 0,
    kBadInput = 3,    // the picture is missing or cannot be read
    kNoInk = 4,       // the picture holds no usable character
    kEmptySource = 5, // the font source holds no fonts or cannot be read
    kNotRead = 6,     // no text was given and none could be read
    kInterrupted = 130,
};

// A refusal that ends identify with its exit code; the text goes to stderr.
class IdentifyFailure : public std::runtime_error {
public:
    IdentifyFailure(IdentifyExit exitCode, const std::string& text)
        : std::runtime_error(text), exitCode_(exitCode) {}
    IdentifyExit exitCode() const { return exitCode_; }

private:
    IdentifyExit exitCode_;
};

// One character of the picture as the output lists it.
struct ListedCharacter {
    std::u32string text; // its letter; empty when it has none
    InkRun box;          // in the cleaned picture
    bool disagrees = false;
};

struct IdentifySample {
    std::u32string text; // the text searched
    bool read = false;   // read from the picture, not given
    std::vector<ListedCharacter> characters;
    std::vector<SampleCharacter> searched; // each character searched with its code
    SampleWord word;                       // a text's whole word; empty for one character
    // One letter was told, none picked, and the picture cut into several pieces, of which the
    // first is searched: the letter may as well be all of them (wholeInkSample), unless their
    // ink is as wide as a word's.
    bool firstOfPieces = false;
};

// The sample of a picture whose characters were given: one character (the pick-th cut one, from
// 1; 0 for the first) or a text, whose cut characters are searched when they are as many as its
// letters, else the whole word alone (said on stderr).
IdentifySample toldSample(const Bitmap& picture, const std::u32string& text, int pick,
                          const std::string& imagePath);

// The one letter text (of one character) as all the ink of the picture.
IdentifySample wholeInkSample(const Bitmap& picture, const std::u32string& text);

// The sample of a picture whose text is read: every character read as one letter is searched,
// the text as a whole word; a character read as nothing is left out of both (said on stderr).
// Throws IdentifyFailure when the picture holds no ink or nothing could be read.
IdentifySample readSample(const Bitmap& picture, const std::string& imagePath);

// The letters a search of a read sample ended with (the best fonts may correct what was read):
// they become the text and the letters of the characters searched, in order.
void takeSearchedLetters(IdentifySample& sample, const std::vector<char32_t>& letters);

} // namespace glyphscope::cli
