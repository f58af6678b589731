#include "cli/IdentifySample.h"

#include "cli/UsageError.h"
#include "engine/common/Messages.h"
#include "engine/imaging/TextCut.h"
#include "engine/reading/WordReading.h"
#include "platform/Utf8Text.h"

#include <cstdio>

namespace glyphscope::cli {
namespace {

void note(const std::string& text) {
    std::fprintf(stderr, "glyphscope-cli identify: %s\n", text.c_str());
}

IdentifyFailure noInk(const std::string& imagePath) {
    return IdentifyFailure(kNoInk, formatMessage(MessageId::NoInkToCut, {imagePath}));
}

// The picture with the ink of the given boxes painted white.
Bitmap withoutInkIn(const Bitmap& picture, const std::vector<InkRun>& boxes) {
    Bitmap kept = picture;
    for (const InkRun& box : boxes)
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                kept.setPixel(x, y, kWhite);
    return kept;
}

// Whether all the ink of the picture may be one letter: no wider than twice its height, which
// the widest letters are not, while a word's ink is.
bool mayBeOneLetter(const Bitmap& picture) {
    const std::optional<InkRun> box = inkBoxOf(picture);
    return box && box->width() <= 2 * box->height();
}

} // namespace

IdentifySample toldSample(const Bitmap& picture, const std::u32string& text, int pick,
                          const std::string& imagePath) {
    // Letters that share columns or touch are split to the text's number.
    std::vector<CutCharacter> cut = cutCharacters(picture, int(text.size()));
    if (cut.empty())
        throw noInk(imagePath);
    IdentifySample sample;
    sample.text = text;
    if (text.size() == 1) {
        const int chosen = pick == 0 ? 1 : pick;
        if (chosen > int(cut.size()))
            throw UsageError(MessageId::PickOutOfRange, {std::to_string(cut.size())});
        CutCharacter& character = cut[std::size_t(chosen - 1)];
        sample.characters.push_back({text, character.box, false});
        sample.searched.push_back({std::move(character.picture), text.front()});
        sample.firstOfPieces = pick == 0 && cut.size() > 1 && mayBeOneLetter(picture);
        return sample;
    }
    if (pick != 0)
        throw UsageError(MessageId::PickWithText);
    sample.word = {wordPicture(picture), text};
    // A picture that does not give one character per letter is searched as the whole word,
    // its letters not guessed at.
    const bool paired = cut.size() == text.size();
    if (!paired)
        note(formatMessage(MessageId::TextCutMismatch,
                           {imagePath, std::to_string(cut.size()), std::to_string(text.size())}));
    for (std::size_t i = 0; i < cut.size(); ++i) {
        sample.characters.push_back({paired ? text.substr(i, 1) : U"", cut[i].box, !paired});
        if (paired)
            sample.searched.push_back({std::move(cut[i].picture), text[i]});
    }
    return sample;
}

IdentifySample wholeInkSample(const Bitmap& picture, const std::u32string& text) {
    IdentifySample sample;
    sample.text = text;
    const std::optional<InkRun> box = inkBoxOf(picture);
    if (!box)
        return sample;
    sample.characters.push_back({text, *box, false});
    sample.searched.push_back({wordPicture(picture), text.front()});
    return sample;
}

IdentifySample readSample(const Bitmap& picture, const std::string& imagePath) {
    WordReading reading = readWord(picture);
    const std::string wayOut(messageText(MessageId::GiveTextInstead));
    if (!reading.problem.empty())
        throw IdentifyFailure(kNotRead, reading.problem + "\n" + wayOut);
    if (reading.characters.empty())
        throw noInk(imagePath);
    if (reading.text().empty())
        throw IdentifyFailure(kNotRead,
                              formatMessage(MessageId::NoLettersRead, {imagePath}) + " " + wayOut);
    IdentifySample sample;
    sample.read = true;
    std::vector<InkRun> unread;
    bool oneLetterEach = true;
    for (ReadCharacter& character : reading.characters) {
        sample.characters.push_back({character.text, character.box, character.disagrees});
        if (character.text.empty()) {
            unread.push_back(character.box);
            continue;
        }
        sample.text += character.text;
        oneLetterEach = oneLetterEach && character.text.size() == 1;
        sample.searched.push_back({std::move(character.picture), character.text.front()});
    }
    if (!unread.empty())
        note(formatMessage(
            MessageId::CharactersNotRead,
            {std::to_string(unread.size()), std::to_string(reading.characters.size()), imagePath}));
    // Where a character was read as several letters, its letters cannot be searched one by one:
    // the text is searched as the whole word, as a given text that does not cut into its letters.
    if (!oneLetterEach) {
        note(formatMessage(MessageId::ReadLettersShareCharacters,
                           {imagePath, utf8Text(sample.text)}));
        sample.searched.clear();
    }
    if (sample.text.size() > 1)
        sample.word = {wordPicture(withoutInkIn(picture, unread)), sample.text};
    return sample;
}

void takeSearchedLetters(IdentifySample& sample, const std::vector<char32_t>& letters) {
    // Only a text searched one letter a character was checked.
    if (letters.size() != sample.text.size())
        return;
    sample.text.assign(letters.begin(), letters.end());
    std::size_t next = 0;
    for (ListedCharacter& character : sample.characters)
        if (!character.text.empty() && next < letters.size())
            character.text = std::u32string(1, letters[next++]);
}

} // namespace glyphscope::cli
