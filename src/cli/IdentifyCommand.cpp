// glyphscope-cli identify: the whole search without a window. Loads a picture, cleans it as a
// user would (background, then "To Black"), cuts it into characters, takes one as the sample,
// fits it to the sample box and runs the matching over a font source.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/ProgressBar.h"
#include "cli/TemporaryFolder.h"
#include "fontdb/DatabaseFile.h"
#include "fontdb/FontFilter.h"
#include "imaging/BackgroundClearing.h"
#include "imaging/CroppedCharacters.h"
#include "imaging/GreyConversions.h"
#include "imaging/ImageLoader.h"
#include "matching/GlyphComparer.h"
#include "matching/MatchingRun.h"
#include "platform/FontRegistry.h"
#include "platform/Paths.h"

#include <cstdio>
#include <filesystem>

namespace glyphscope::cli {
namespace fs = std::filesystem;

namespace {

enum ExitCode { kFound = 0, kBadInput = 3, kNoInk = 4, kEmptySource = 5 };

// The first code point of a UTF-8 text, or -1 when it is not valid UTF-8.
long firstCodePoint(const std::string& text) {
    if (text.empty())
        return -1;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || text.size() < std::size_t(length))
        return -1;
    long code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(std::size_t(i)) & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (byte(std::size_t(i)) & 0x3F);
    }
    return code;
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

// The run's host on the command line: fixed settings, a progress bar on a terminal, no stop.
class CommandLineHost : public MatchingRunHost {
public:
    CommandLineHost(const CompareSettings& settings, bool symbols)
        : settings_(settings), symbols_(symbols) {}

    CompareSettings candidateSettings() override { return settings_; }
    bool symbolFontsWanted() override { return symbols_; }
    bool continueRun() override {
        progress_.step();
        return true;
    }
    void progressRange(int maximum) override { progress_.start(maximum); }
    void rowAdded(const MatchRow&) override { progress_.countMatch(); }
    void noFontFiles(const std::string&) override { noFontFiles_ = true; }
    bool sawNoFontFiles() const { return noFontFiles_; }

    void finish() { progress_.finish(); }

private:
    CompareSettings settings_;
    bool symbols_;
    bool noFontFiles_ = false;
    ProgressBar progress_;
};

void printRows(const std::vector<MatchRow>& rows, std::size_t top, bool json) {
    const std::size_t count = std::min(rows.size(), top);
    if (json) {
        std::printf("[");
        for (std::size_t i = 0; i < count; ++i)
            std::printf("%s\n  {\"face\": %s, \"percentage\": %s, \"path\": %s}", i ? "," : "",
                        jsonString(rows[i].faceName).c_str(), rows[i].percentageText.c_str(),
                        jsonString(rows[i].path).c_str());
        std::printf("%s]\n", count ? "\n" : "");
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        std::printf("%s\t%s\t%s\n", rows[i].faceName.c_str(), rows[i].percentageText.c_str(),
                    rows[i].path.c_str());
}

} // namespace

int runIdentify(const std::vector<std::string>& words) {
    const Arguments args(words, {"to-black", "bold", "italic", "symbols", "database"},
                         {"codepoint", "char", "pick", "source", "fonts", "mode", "threshold",
                          "box", "background", "format", "top", "jobs"});
    if (args.positional().size() != 1)
        throw UsageError("give exactly one image file");
    const std::string imagePath = args.positional()[0];

    CompareSettings settings;
    if (const auto character = args.option("char")) {
        const long code = firstCodePoint(*character);
        if (code < 33 || code > 100000)
            throw UsageError("--char must be one character with a code from 33 to 100000");
        settings.codepoint = char32_t(code);
    } else if (args.option("codepoint")) {
        settings.codepoint = char32_t(args.intOption("codepoint", 65, 33, 100000));
    } else {
        throw UsageError("say which character the sample is, with --codepoint N or --char C");
    }
    settings.mode = args.intOption("mode", 1, 1, 7);
    settings.threshold = args.intOption("threshold", 80, 50, 100);
    settings.bold = args.flag("bold");
    settings.italic = args.flag("italic");
    settings.toBlackApplied = args.flag("to-black");
    const bool symbols = args.flag("symbols");
    if (symbols && (settings.bold || settings.italic))
        throw UsageError("--symbols searches plain style only: leave out --bold and --italic");
    const int box = args.intOption("box", 0, 0, 3);
    const std::string format = args.option("format", "tsv");
    if (format != "tsv" && format != "json")
        throw UsageError("--format must be tsv or json");
    const int top = args.intOption("top", 1000000, 1, 1000000);
    const int jobs = args.intOption("jobs", allCores(), 1, 256);

    MatchingRunSource source;
    std::string sourceName = args.option("source", args.option("fonts") ? "folders" : "system");
    if (args.flag("database"))
        sourceName = "database";
    if (sourceName == "system") {
        source.kind = FontSource::System;
    } else if (sourceName == "folders") {
        source.kind = FontSource::Folders;
        source.folder = args.option("fonts", paths::systemFontsFolder().string());
    } else if (sourceName == "database") {
        source.kind = FontSource::Database;
    } else {
        throw UsageError("--source must be system, folders or database");
    }
    if (symbols && source.kind == FontSource::System)
        throw UsageError("--symbols needs font files: use --fonts DIR or --database");

    std::error_code error;
    if (!fs::is_regular_file(imagePath, error)) {
        std::fprintf(stderr, "glyphscope-cli identify: %s: no such image file\n",
                     imagePath.c_str());
        return kBadInput;
    }
    Bitmap picture;
    try {
        picture = LoadImageAsBitmap(imagePath);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n", failure.what());
        return kBadInput;
    }
    if (const auto level = args.option("background"))
        picture = ClearBackground(picture, std::uint8_t(parseInt(*level, 0, 255, "--background")));
    if (settings.toBlackApplied)
        NonWhiteToBlack(picture);

    // Cut the picture exactly as "Crop Chars" does, into a scratch cropped folder, and choose
    // one of the files as the Next button would.
    const TemporaryFolder cropped("glyphscope-identify-");
    const std::vector<CroppedFile> characters =
        SaveCroppedCharacters(picture, cropped.path(), "imgmod");
    if (characters.empty()) {
        std::fprintf(stderr,
                     "glyphscope-cli identify: %s: the picture holds no black ink to cut "
                     "characters from (try --to-black or --background)\n",
                     imagePath.c_str());
        return kNoInk;
    }
    const int pick = args.intOption("pick", int(characters.size()), 1, int(characters.size()));
    const Bitmap chosen =
        LoadImageAsBitmap((cropped.path() / characters[std::size_t(pick - 1)].name).string());
    const Bitmap sample = fitSampleToBox(chosen, box);
    if (sample.empty()) {
        std::fprintf(stderr, "glyphscope-cli identify: Invalid sample image! Cannot be used for "
                             "matching.\n");
        return kNoInk;
    }

    FontRegistry registry;
    std::optional<DatabaseFile> database;
    const FontFilter filter;
    if (source.kind == FontSource::Database) {
        const fs::path file = paths::databaseFile();
        if (!fs::exists(file, error)) {
            std::fprintf(stderr,
                         "glyphscope-cli identify: the font database %s does not exist; "
                         "build it with 'glyphscope-cli db build'\n",
                         file.c_str());
            return kEmptySource;
        }
        database.emplace(file);
        source.database = &*database;
        source.filter = &filter;
        source.filterActive = filter.computeFilterActive();
    }
    // A folder is counted by the run itself, which says when it holds no font file.
    if (source.kind != FontSource::Folders && countSourceFonts(registry, source) == 0) {
        std::fprintf(stderr, "glyphscope-cli identify: the font source has no fonts\n");
        return kEmptySource;
    }

    MatchingRun run(jobs);
    CommandLineHost host(settings, symbols);
    std::vector<MatchRow> rows;
    run.run(sample, source, host, rows);
    host.finish();
    if (host.sawNoFontFiles()) {
        std::fprintf(stderr,
                     "glyphscope-cli identify: the font source has no fonts: There is no font "
                     "files in %s folder!\n",
                     source.folder.c_str());
        return kEmptySource;
    }
    printRows(rows, std::size_t(top), format == "json");
    return kFound;
}

} // namespace glyphscope::cli
