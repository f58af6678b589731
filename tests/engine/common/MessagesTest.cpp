/*
 * Checks the message table and the functions that fill it in: a local scanner finds which %1 to %9
 * placeholders a text uses, one test walks every entry of kMessages with it, and the others hand
 * fixed texts and values to fillPlaceholders and formatMessage and compare the output word for
 * word.
 */
#include "engine/common/Messages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace glyphscope {
namespace {

// The highest placeholder a text uses ("%3" -> 3), and whether every one below it is used too.
struct Placeholders {
    // Stays 0 for a text with no placeholder, and a "%0" never raises it.
    int highest = 0;
    bool gapless = true;
};

Placeholders placeholdersOf(std::string_view text) {
    // Indexed by the digit itself, so slot 0 is never set and the gap check below starts at 1.
    bool used[10] = {};
    Placeholders found;
    // Stops one short of the end so text[i + 1] always exists; a "%" as the last character is
    // passed over.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const int n = text[i + 1] - '0';
            used[n] = true;
            found.highest = std::max(found.highest, n);
        }
    // For "%1 and %3" highest is 3 and slot 2 is false, so gapless ends false; for "%1" alone this
    // loop never runs.
    for (int n = 1; n < found.highest; ++n)
        found.gapless = found.gapless && used[n];
    return found;
}

// Each text is said once: two ids with one text would let the windows and the command line
// drift apart again. Placeholders are numbered from %1 without gaps, so that no value a
// caller passes is silently dropped.
TEST(MessageTable, EveryTextIsSaidOnceAndItsPlaceholdersAreNumberedFromOne) {
    std::map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < std::size(kMessages); ++i) {
        const Message& entry = kMessages[i];
        EXPECT_FALSE(entry.text.empty()) << "message " << i << " has no text";
        // On a repeated text emplace inserts nothing and returns the first entry, whose stored
        // index names the earlier message.
        const auto [where, fresh] = seen.emplace(entry.text, i);
        EXPECT_TRUE(fresh) << "messages " << where->second << " and " << i << " both say \""
                           << entry.text << "\"";
        EXPECT_TRUE(placeholdersOf(entry.text).gapless) << entry.text;
        EXPECT_EQ(placeholdersOf(entry.title).highest, 0) << "a title is never filled in";
    }
}

TEST(MessageTable, FillingPlaceholders) {
    struct Case {
        const char* what;
        std::string_view text;
        std::vector<std::string_view> values;
        std::string expected;
    };
    // A value that itself holds "%2" is copied as it stands and never filled in again, and a
    // placeholder with no value is kept as written.
    const Case cases[] = {
        {"one value", "%1 folders could not be read", {"3"}, "3 folders could not be read"},
        {"in any order", "%2 before %1", {"a", "b"}, "b before a"},
        {"used twice", "%1 and %1", {"x"}, "x and x"},
        {"a value is not filled again", "%1-%2", {"%2", "y"}, "%2-y"},
        {"no value: kept", "%1 and %2", {"a"}, "a and %2"},
        {"a percent sign of the text", "30% faster mode, 150%", {"z"}, "30% faster mode, 150%"},
        {"%0 is no placeholder", "%0%1", {"v"}, "%0v"},
        {"the ninth", "%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
        {"an empty value", "[%1]", {""}, "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillPlaceholders(c.text, c.values), c.expected) << c.what;
}

TEST(MessageTable, FormatsTheTextOfAnId) {
    EXPECT_EQ(formatMessage(MessageId::TextCutMismatch, {"word.png", "2", "3"}),
              "word.png: the picture was cut into 2 characters but --text has 3; characters that "
              "touch or fall apart cannot be paired with the text, so the fonts are ranked by the "
              "whole word");
    EXPECT_EQ(formatMessage(MessageId::InvalidSample),
              "Invalid sample image! Cannot be used for matching.");
    EXPECT_EQ(messageKind(MessageId::InvalidSample), MessageKind::Error);
}

} // namespace
} // namespace glyphscope
