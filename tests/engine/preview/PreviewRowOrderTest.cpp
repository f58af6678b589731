/*
 * Tests rowsThatDrawTheTextFirst, which returns row indices with the rows whose font draws the
 * text first and the rest after, each group kept in row order, and which throws OperationAborted
 * when its JobControl asks to stop.
 */
#include "engine/preview/PreviewRowOrder.h"

#include "engine/common/JobControl.h"
#include "platform/Error.h"
#include "platform/TestFonts.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

using Order = std::vector<std::size_t>;

TEST(PreviewRowOrder, RowsWhoseFontLacksTheTextComeLast) {
    const std::string digits = testfonts::digitsOnly();
    const std::string symbol = testfonts::fixture("symbol.ttf"); // letters at U+F020..U+F07E
    const std::vector<std::string> rows = {digits, testfonts::kDejaVuSans, "/no/such/font.ttf",
                                           symbol, testfonts::kDejaVuSerif};
    // The digits-only font lacks letters and the missing file draws nothing, so both go last; with
    // only blanks and digits, or no text at all, only the missing file moves.
    const struct {
        const char* what;
        std::string text;
        Order expected;
    } cases[] = {
        {"letters", "SAMPLE abcd", {1, 3, 4, 0, 2}},
        {"blanks are not asked for", "1\u00a02\t3", {0, 1, 3, 4, 2}},
        {"no text", "", {0, 1, 3, 4, 2}},
    };
    UnattendedJob control;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsThatDrawTheTextFirst(rows, false, c.text, control), c.expected);
    }
}

TEST(PreviewRowOrder, StopsWhenAsked) {
    class StopAtOnce : public JobControl {
        bool stopRequested() const override { return true; }
    } stop;
    EXPECT_THROW(rowsThatDrawTheTextFirst({testfonts::kDejaVuSans}, false, "A", stop),
                 OperationAborted);
}

} // namespace
} // namespace glyphscope
