#include "engine/reading/WordReading.h"

#include "engine/common/Messages.h"
#include "engine/imaging/Resampling.h"
#include "engine/imaging/TextCut.h"
#include "platform/TextReader.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace glyphscope {
namespace {

// The word is given to the reader this many pixels high (its ink from top to bottom, ascenders
// and descenders included). On the catalogue benchmark's tune set ("Rag" drawn by ImageMagick,
// Chromium and the photo-like process, and other words from 12 to 60 pt) heights from 24 to 80
// read within a few words in a hundred of each other, 28 to 36 a little ahead; below 40, though,
// the thin letters of small serif words are lost (a 14 pt "Quiz" read "Qiz").
constexpr int kReadingHeight = 48;
// Heights the word is read at besides: a face the reader finds hard at one size it may read at
// another.
constexpr std::array kOtherReadingHeights{32, 64};
// White paper around the word, as a fraction of the reading height: letters at the edge of a
// picture are often not read. (A quarter to a whole height read alike.)
constexpr double kMarginShare = 0.5;
// The widest picture the reader is given, in pixels.
constexpr int kMaxReadingWidth = 8192;

// Printable characters without spaces: what a search can look for, and all the reader may
// answer (without this it may read a gap as a space or a speck as a control character).
std::string allowedCharacters() {
    std::u32string allowed;
    for (char32_t code = U'!'; code <= U'~'; ++code)
        allowed += code;
    for (char32_t code = 0xA1; code <= 0xFF; ++code)
        if (code != 0xAD) // the soft hyphen, which prints nothing
            allowed += code;
    allowed += U"\u2018\u2019\u201C\u201D\u2013\u2014\u2022\u20AC";
    return utf8Text(allowed);
}

// The word as the reader sees it: scaled to the reading height, on a white margin, one grey
// byte a pixel. columnInPicture() maps a column of it back to the picture.
struct ReadingPicture {
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    double scale = 1;
    int margin = 0;
    int wordLeft = 0; // the word's left column in the picture

    int columnInPicture(int x) const { return wordLeft + int(std::lround((x - margin) / scale)); }
};

ReadingPicture readingPicture(const Bitmap& cleaned, const InkRun& word, int height) {
    ReadingPicture reading;
    // A long flat line of ink (a rule, a border) is not blown up to a picture of gigabytes: its
    // width is capped, its height then less than the reading height.
    reading.scale =
        std::min(double(height) / word.height(), double(kMaxReadingWidth) / word.width());
    reading.margin = int(height * kMarginShare);
    reading.wordLeft = word.left;
    Bitmap scaled(std::max(1, int(std::lround(word.width() * reading.scale))),
                  std::max(1, int(std::lround(word.height() * reading.scale))));
    ResampleBilinear(cleaned.copyRect(word.left, word.top, word.width(), word.height()), scaled);
    reading.width = scaled.width() + 2 * reading.margin;
    reading.height = scaled.height() + 2 * reading.margin;
    reading.bytes.assign(std::size_t(reading.width) * std::size_t(reading.height), 255);
    for (int y = 0; y < scaled.height(); ++y) {
        const std::uint8_t* row = scaled.row(y);
        std::uint8_t* out =
            reading.bytes.data() + std::size_t(y + reading.margin) * std::size_t(reading.width);
        for (int x = 0; x < scaled.width(); ++x) // the picture is grey: any channel will do
            out[x + reading.margin] = row[3 * x];
    }
    return reading;
}

// A letter read, its columns mapped back to the picture.
struct Letter {
    std::u32string text;
    int left = 0;
    int right = 0;
};

int overlap(const Letter& letter, const InkRun& box) {
    return std::max(0, std::min(letter.right, box.right) - std::max(letter.left, box.left));
}

// Over touching letters the reader's boxes are loose: a letter's box may reach over its
// neighbours' (an "E" spanning "HEM" whole). Each box is trimmed to the columns between its
// neighbours' boxes where that leaves it any width.
void trimToNeighbours(std::vector<Letter>& letters) {
    const std::vector<Letter> read = letters;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const int left = i > 0 ? std::max(read[i].left, read[i - 1].right) : read[i].left;
        const int right =
            i + 1 < read.size() ? std::min(read[i].right, read[i + 1].left) : read[i].right;
        if (left < right) {
            letters[i].left = left;
            letters[i].right = right;
        }
    }
}

// Each letter goes to the character it overlaps most; a letter that also covers half of
// another character (or half of itself lies there) spans both. A character with no letter or
// several, and both characters of a spanning letter, disagree with the reading.
void matchLetters(std::vector<ReadCharacter>& characters, const std::vector<Letter>& letters) {
    std::vector<int> counts(characters.size(), 0);
    for (const Letter& letter : letters) {
        std::size_t best = characters.size();
        int bestOverlap = 0;
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (const int shared = overlap(letter, characters[i].box); shared > bestOverlap) {
                best = i;
                bestOverlap = shared;
            }
        if (best == characters.size())
            continue; // a letter where the cut found no ink
        characters[best].text += letter.text;
        ++counts[best];
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const int narrower = std::min(letter.right - letter.left, characters[i].box.width());
            if (i != best && 2 * overlap(letter, characters[i].box) >= std::max(1, narrower))
                characters[i].disagrees = characters[best].disagrees = true;
        }
    }
    for (std::size_t i = 0; i < characters.size(); ++i)
        characters[i].disagrees = characters[i].disagrees || counts[i] != 1;
}

// Whether the middle column of a character lies within a letter read.
bool middleWithin(const InkRun& box, const Letter& letter) {
    const int middle = (box.left + box.right) / 2;
    return middle >= letter.left && middle < letter.right;
}

// The two characters as one: their boxes' union, holding the ink of both.
ReadCharacter joined(const ReadCharacter& one, const ReadCharacter& other) {
    ReadCharacter both;
    both.box = unionOf(one.box, other.box);
    both.picture = Bitmap(both.box.width(), both.box.height());
    both.picture.fill(kWhite);
    for (const ReadCharacter* part : {&one, &other})
        for (int y = 0; y < part->picture.height(); ++y)
            for (int x = 0; x < part->picture.width(); ++x)
                if (const Colour ink = part->picture.pixel(x, y); ink != kWhite)
                    both.picture.setPixel(x + part->box.left - both.box.left,
                                          y + part->box.top - both.box.top, ink);
    return both;
}

// Characters side by side whose middles all lie within one letter read are the pieces of a
// letter that fell apart (a stencil, a shadow beside its stroke, a stroke broken by the photo):
// they are joined into one character.
void joinPiecesOfLetters(std::vector<ReadCharacter>& characters,
                         const std::vector<Letter>& letters) {
    std::vector<ReadCharacter> whole;
    for (std::size_t i = 0; i < characters.size();) {
        std::size_t end = i + 1;
        for (const Letter& letter : letters)
            if (middleWithin(characters[i].box, letter)) {
                while (end < characters.size() && middleWithin(characters[end].box, letter))
                    ++end;
                break;
            }
        ReadCharacter character = std::move(characters[i]);
        for (std::size_t piece = i + 1; piece < end; ++piece)
            character = joined(character, characters[piece]);
        whole.push_back(std::move(character));
        i = end;
    }
    characters = std::move(whole);
}

std::vector<ReadCharacter> cutForReading(const Bitmap& cleaned, int wanted) {
    std::vector<ReadCharacter> characters;
    for (CutCharacter& cut : cutCharacters(cleaned, wanted))
        characters.push_back({cut.box, std::move(cut.picture), {}, false});
    return characters;
}

// The box of all the characters' ink.
InkRun wordBox(const std::vector<ReadCharacter>& characters) {
    InkRun box = characters.front().box;
    for (const ReadCharacter& character : characters)
        box = unionOf(box, character.box);
    return box;
}

// The letters read at one height and the reader's mean confidence in them.
struct LineReading {
    std::vector<Letter> letters;
    double confidence = 0;
};

LineReading readAtHeight(TextReader& reader, const Bitmap& cleaned, const InkRun& word,
                         int height) {
    const ReadingPicture picture = readingPicture(cleaned, word, height);
    LineReading line;
    for (const ReadSymbol& symbol :
         reader.read({picture.bytes.data(), picture.width, picture.height, picture.width},
                     TextLayout::SingleLine)) {
        std::optional<std::u32string> text = codePoints(symbol.text);
        if (text && !text->empty()) {
            line.letters.push_back({std::move(*text), picture.columnInPicture(symbol.left),
                                    picture.columnInPicture(symbol.right)});
            line.confidence += symbol.confidence;
        }
    }
    if (!line.letters.empty())
        line.confidence /= double(line.letters.size());
    return line;
}

// The word read at the reading height and at the other heights; the reading kept is one with as
// many letters as characters where there is one, the surest of those. (On the catalogue
// benchmark this read 1.5 to 3 more words in a hundred right than the reading height alone.)
std::vector<Letter> readLetters(TextReader& reader, const Bitmap& cleaned, const InkRun& word,
                                std::size_t characters) {
    LineReading best = readAtHeight(reader, cleaned, word, kReadingHeight);
    for (const int height : kOtherReadingHeights) {
        LineReading other = readAtHeight(reader, cleaned, word, height);
        const bool otherFits = other.letters.size() == characters;
        const bool bestFits = best.letters.size() == characters;
        if ((otherFits && !bestFits) ||
            (otherFits == bestFits && other.confidence > best.confidence))
            best = std::move(other);
    }
    return best.letters;
}

std::string problemText(const TextReader& reader) {
    const std::string folder = reader.dataFolder().empty()
                                   ? std::string(messageText(MessageId::TextReaderDefaultFolder))
                                   : reader.dataFolder();
    return formatMessage(MessageId::TextReaderNoLanguageData, {folder});
}

} // namespace

std::u32string WordReading::text() const {
    std::u32string text;
    for (const ReadCharacter& character : characters)
        text += character.text;
    return text;
}

WordReading readWord(const Bitmap& cleaned) {
    WordReading reading;
    reading.characters = cutForReading(cleaned, 0);
    TextReader reader;
    if (!reader.ready()) {
        reading.problem = problemText(reader);
        return reading;
    }
    if (reading.characters.empty())
        return reading;
    reader.allowOnly(allowedCharacters());
    std::vector<Letter> letters =
        readLetters(reader, cleaned, wordBox(reading.characters), reading.characters.size());
    trimToNeighbours(letters);
    // Touching letters make one ink run: cut the picture to as many characters as were read.
    if (letters.size() > reading.characters.size())
        reading.characters = cutForReading(cleaned, int(letters.size()));
    else if (letters.size() < reading.characters.size())
        joinPiecesOfLetters(reading.characters, letters);
    // The reader's boxes are only roughly where its letters lie (a letter's box may sit over the
    // one before), but it reads the letters in order: as many letters as characters pair so.
    if (letters.size() == reading.characters.size()) {
        for (std::size_t i = 0; i < letters.size(); ++i)
            reading.characters[i].text = letters[i].text;
    } else {
        matchLetters(reading.characters, letters);
    }
    return reading;
}

} // namespace glyphscope
