// The platform's text reader on a word drawn with a real font file.

#include "platform/TextReader.h"

#include "support/DrawnCharacter.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;

namespace {

std::size_t threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::size_t(std::distance(begin(tasks), end(tasks)));
}

// The reader's recogniser would start a few threads of its own (OpenMP) for every line: a
// search running beside it has the cores. It reads on its caller's thread alone.
TEST(TextReader, ReadsOnItsCallersThreadAlone) {
    const Bitmap word = glyphscope::testing::drawnWordFromFile(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", U"Reading", 48);
    std::vector<std::uint8_t> grey(std::size_t(word.width()) * std::size_t(word.height()));
    for (int y = 0; y < word.height(); ++y)
        for (int x = 0; x < word.width(); ++x)
            grey[std::size_t(y) * std::size_t(word.width()) + std::size_t(x)] = word.row(y)[3 * x];

    const std::size_t threadsBefore = threadsOfThisProcess();
    TextReader reader;
    ASSERT_TRUE(reader.ready());
    const std::vector<ReadSymbol> symbols = reader.read(
        {grey.data(), word.width(), word.height(), word.width()}, TextLayout::SingleLine);
    EXPECT_EQ(threadsOfThisProcess(), threadsBefore);

    std::string text;
    for (const ReadSymbol& symbol : symbols) {
        text += symbol.text;
        EXPECT_LT(symbol.left, symbol.right);
        EXPECT_GT(symbol.confidence, 50);
    }
    EXPECT_EQ(text, "Reading");
}

} // namespace
