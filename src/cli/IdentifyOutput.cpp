/*
 * Writes identify's result rows to stdout, either as tab-separated lines or as one JSON object
 * built by hand. printIdentifyResult caps the count at top and picks the format. The JSON helpers
 * assemble strings from each row's scores, paths and family, and from the sample's text and cut
 * characters. Strings pass through jsonString or tsvCell, and every score through
 * formatPercentage.
 */
#include "cli/IdentifyOutput.h"

#include "cli/OutputText.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <cstdio>

namespace glyphscope::cli {
namespace {

// The JSON is written by hand, not with a JSON library: a path's bytes that are not UTF-8 are
// written as surrogate escapes (jsonString), which no library writes.

std::string refinedText(const MatchRow& row, const char* none) {
    // A negative refinedScore marks a row that was not re-scored; it is shown as the given
    // placeholder, "null" in JSON or "-" in TSV.
    return row.refinedScore < 0 ? std::string(none) : formatPercentage(row.refinedScore);
}

std::string jsonBool(bool value) {
    return value ? "true" : "false";
}

std::string jsonCharacters(const std::vector<ListedCharacter>& characters) {
    std::string json = "[";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const ListedCharacter& character = characters[i];
        const InkRun& box = character.box;
        // Every element after the first is preceded by a comma. Each element starts on its own
        // indented line, so an empty list prints as [] and a full one closes on a line of its own.
        json += (i ? ",\n    " : "\n    ") + std::string("{\"text\": ") +
                jsonString(utf8Text(character.text)) + ", \"box\": [" + std::to_string(box.left) +
                ", " + std::to_string(box.top) + ", " + std::to_string(box.width()) + ", " +
                std::to_string(box.height()) +
                "], \"disagrees\": " + jsonBool(character.disagrees) + "}";
    }
    return json + (characters.empty() ? "]" : "\n  ]");
}

std::string jsonRow(const MatchRow& row, bool refined) {
    std::string json = "{\"face\": " + jsonString(row.faceName) +
                       ", \"percentage\": " + formatPercentage(row.percentage) +
                       ", \"path\": " + jsonString(row.path);
    // "paths" appears only when the face was found at more than one path, and it then lists the
    // main path first.
    if (!row.otherPaths.empty()) {
        json += ", \"paths\": [" + jsonString(row.path);
        for (const std::string& path : row.otherPaths)
            json += ", " + jsonString(path);
        json += "]";
    }
    // "refined" is written only when refining was on, so the presence of the key tells whether the
    // rows were re-scored.
    if (refined)
        json += ", \"refined\": " + refinedText(row, "null");
    json += ", \"family\": " + jsonString(row.family) + ", \"scores\": [";
    for (std::size_t i = 0; i < row.characterScores.size(); ++i)
        json += (i ? ", " : "") + formatPercentage(row.characterScores[i]);
    // A negative wordScore means there is no word score and prints as null.
    json += "], \"word\": " + (row.wordScore < 0 ? "null" : formatPercentage(row.wordScore));
    return json + "}";
}

void printJson(const IdentifySample& sample, const std::vector<MatchRow>& rows, std::size_t count,
               bool refined) {
    std::printf("{\n  \"text\": %s,\n  \"read\": %s,\n  \"characters\": %s,\n  \"rows\": [",
                jsonString(utf8Text(sample.text)).c_str(), jsonBool(sample.read).c_str(),
                jsonCharacters(sample.characters).c_str());
    // rows must hold at least count entries, which printIdentifyResult ensures with min.
    for (std::size_t i = 0; i < count; ++i)
        std::printf("%s\n    %s", i ? "," : "", jsonRow(rows[i], refined).c_str());
    // With no rows, the array closes on the same line, giving "rows": [].
    std::printf("%s]\n}\n", count ? "\n  " : "");
}

void printTsv(const std::vector<MatchRow>& rows, std::size_t count, bool refined) {
    for (std::size_t i = 0; i < count; ++i) {
        const MatchRow& row = rows[i];
        std::printf("%s\t%s\t%s", tsvCell(row.faceName).c_str(),
                    formatPercentage(row.percentage).c_str(), tsvCell(row.path).c_str());
        if (refined)
            std::printf("\t%s", refinedText(row, "-").c_str());
        for (const std::string& path : row.otherPaths)
            std::printf("\t%s", tsvCell(path).c_str());
        std::printf("\n");
    }
}

} // namespace

void printIdentifyResult(const IdentifySample& sample, const std::vector<MatchRow>& rows,
                         std::size_t top, bool json, bool refined) {
    // For example, 250 rows with a top of 10 prints 10 rows, and 3 rows with the default top
    // prints all 3.
    const std::size_t count = std::min(rows.size(), top);
    if (json)
        printJson(sample, rows, count, refined);
    else
        printTsv(rows, count, refined);
}

} // namespace glyphscope::cli
