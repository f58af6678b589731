#pragma once

// The letters of a picture read by Tesseract, English. One reader per thread; a reader reads
// on its caller's thread alone (the search keeps the other cores busy). Tesseract's messages
// are kept off standard error: the caller words what the user sees.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace glyphscope {

// A picture lent to the reader: one byte a pixel, 0 black to 255 white, row by row.
struct GreyPixels {
    const std::uint8_t* bytes = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // bytes from one row to the next
};

// One letter the reader saw: its text (UTF-8), its rectangle in the picture read (right and
// bottom exclusive) and how sure the reader is of it, 0 to 100.
struct ReadSymbol {
    std::string text;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    float confidence = 0;
};

// How the reader takes the picture: one line of text, or one word. (On words drawn by other
// engines a single line reads far better: a single word reads not even half as many right.)
enum class TextLayout { SingleLine, SingleWord };

// Why a reader could not be opened.
enum class TextReaderProblem {
    None,
    NoLanguageData, // no English data (eng.traineddata) in the folder the reader looks in
};

class TextReader {
public:
    // Opens the reader with its English data, from TESSDATA_PREFIX when that is set, else from
    // where Tesseract was installed to look. Never throws for missing data: see problem().
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool ready() const { return problem_ == TextReaderProblem::None; }
    TextReaderProblem problem() const { return problem_; }
    // The folder the data was looked for in: TESSDATA_PREFIX, or empty for Tesseract's own.
    const std::string& dataFolder() const { return dataFolder_; }

    // The only characters the reader may answer from now on (UTF-8); empty allows every one.
    void allowOnly(std::string_view characters);

    // The letters read in the picture, left to right; none when the reader is not ready or
    // read nothing.
    std::vector<ReadSymbol> read(const GreyPixels& picture, TextLayout layout);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    TextReaderProblem problem_ = TextReaderProblem::None;
    std::string dataFolder_;
};

} // namespace glyphscope
