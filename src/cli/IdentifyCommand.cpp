// glyphscope-cli identify: the whole search without a window. Loads a picture, cleans it as a
// user would (background, then "To Black"), cuts it into characters, takes one as the sample or,
// for a text given or read from the picture, each character and the whole word, fits the
// characters to the sample box and runs the matching over a font source.

#include "cli/Commands.h"
#include "cli/DamagedDatabase.h"
#include "cli/IdentifyOutput.h"
#include "cli/IdentifySample.h"
#include "cli/Interrupt.h"
#include "cli/OutputText.h"
#include "cli/ProgressBar.h"
#include "engine/common/Messages.h"
#include "engine/common/PathRefusal.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/AutoClean.h"
#include "engine/imaging/BackgroundClearing.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/imaging/GreyConversions.h"
#include "engine/imaging/ImageLoader.h"
#include "engine/search/SampleCharacters.h"
#include "engine/search/SearchPipeline.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"
#include "platform/Paths.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace glyphscope::cli {
namespace fs = std::filesystem;

namespace {

// The search's watcher on the command line: a progress bar on a terminal for every character's
// rough pass, and Ctrl+C as the stop request.
class CommandLineJob : public JobControl, public SearchSink {
public:
    // countedThreshold_ is the percentage from which a found row adds to the bar's count of
    // matches.
    explicit CommandLineJob(int countedThreshold) : countedThreshold_(countedThreshold) {}

    // Asked before every candidate of a rough pass, on this thread: a step of the bar. The
    // refined stage asks from several threads and only reads.
    bool stopRequested() const override {
        // Only rough passes step the bar. Once refinedStageStarted clears stepping_, the stop
        // checks made from several threads leave the bar untouched and only read the interrupt
        // flag.
        if (stepping_)
            progress_.step();
        return interruptRequested();
    }
    void progressRange(long long maximum) override {
        progress_.finish(); // the bar of the character before
        // The bar is sized from the range the search reports, and the maximum is narrowed to int.
        progress_.start(int(maximum));
    }
    void rowFound(const MatchRow& row) override {
        // A row at or above the threshold is counted. For a text, runIdentify passes
        // kLowestThreshold, so any row reaching that floor counts.
        if (row.percentage >= countedThreshold_)
            progress_.countMatch();
    }
    void refinedStageStarted() override {
        // Closes the last rough pass's bar and stops stepping, because the refined stage's stop
        // checks come from several threads.
        progress_.finish();
        stepping_ = false;
    }

    // Tells whether the bar is drawn; requestFor copies this into the request as progressShown.
    bool showsProgress() const { return progress_.shown(); }
    void finish() { progress_.finish(); }

private:
    int countedThreshold_;
    // True until the refined stage starts.
    bool stepping_ = true;
    // The bar is mutable because stopRequested is const yet steps it.
    mutable ProgressBar progress_;
};

// CLI11 fills these fields while parsing; the initial values stand for options that were not
// given.
struct IdentifyOptions {
    std::string imagePath;
    int codepoint = 0;
    std::string character;
    std::string text;
    int pick = 0; // 0: not given, the first character
    std::string clean;
    bool toBlack = false;
    int background = -1; // -1: not cleared
    std::string source;
    std::string fonts;
    bool recursive = false;
    bool database = false;
    int mode = 1;
    int threshold = 80;
    bool bold = false;
    bool italic = false;
    bool symbols = false;
    // The box is 0..3, which selects the sample box size listed in the --box help.
    int box = 0;
    std::string format = "tsv";
    // Defaults to the highest value --top accepts.
    int top = 1000000;
    std::string refine = "on";
    int refineCount = kDefaultRefineCandidates;
    // allCores() is evaluated when the options object is created.
    int jobs = allCores();
    bool fullSearch = false;
    int likelyFaces = kLikelyFaces;
};

// The characters the sample stands for: --text, --char or --codepoint; none when the picture's
// text is to be read.
std::optional<std::u32string> givenText(const IdentifyOptions& options) {
    // --text takes precedence over --char, and the parser already forbids giving both.
    const std::string& typed = !options.text.empty() ? options.text : options.character;
    if (!typed.empty()) {
        const std::optional<std::u32string> codes = codePoints(typed);
        // A --text only has to be valid UTF-8, while a --char must also be exactly one code point.
        // For example, --char AB fails with CharNotOne.
        if (!codes || (options.text.empty() && codes->size() != 1))
            throw UsageError(options.text.empty() ? MessageId::CharNotOne : MessageId::TextNotUtf8);
        // Each code point is held to the same 33..100000 range that --codepoint is checked
        // against.
        for (const char32_t code : *codes)
            if (code < 33 || code > 100000)
                throw UsageError(MessageId::CodeOutOfRange);
        return codes;
    }
    // A codepoint of 0 means not given, since the parser's range starts at 33.
    if (options.codepoint != 0)
        return std::u32string(1, char32_t(options.codepoint));
    // A pick chooses among the cut characters of a told sample. When the text is read from the
    // picture there is nothing to pick from, so --pick is refused.
    if (options.pick != 0)
        throw UsageError(MessageId::PickWhenRead);
    return std::nullopt;
}

// The search of a sample over source with the options' settings: it takes the sample's searched
// characters and its word. Nothing when the characters cannot be fitted to the sample box.
std::optional<SearchRequest> requestFor(IdentifySample& sample, const MatchingRunSource& source,
                                        const IdentifyOptions& options, bool progressShown) {
    SearchRequest request;
    // The word is moved out only for texts of two or more characters; a one-character sample
    // searches its character alone.
    if (sample.text.size() > 1)
        request.word = std::move(sample.word);
    // addSampleCharacters consumes the searched pictures. A false result means they cannot be
    // fitted to the chosen box, which the caller reports as an invalid sample.
    if (!addSampleCharacters(request, std::move(sample.searched), options.box))
        return std::nullopt;
    request.source = source;
    request.settings.mode = options.mode;
    request.settings.threshold = options.threshold;
    request.settings.bold = options.bold;
    request.settings.italic = options.italic;
    request.settings.symbols = options.symbols;
    // Any value other than "on" turns refining off; the parser allows only "on" or "off".
    request.settings.refine = options.refine == "on";
    request.toBlackApplied = options.toBlack;
    request.refineCount = options.refineCount;
    request.jobs = options.jobs;
    request.checkReadLetters = sample.read;
    // The glyph index is used unless --full-search is given.
    request.useIndex = !options.fullSearch;
    request.likelyFaces = options.likelyFaces;
    request.progressShown = progressShown;
    return request;
}

// The score of a search's best row: refined when the row was, else its percentage.
double bestScore(const SearchResult& result) {
    // Returns -1 for an empty result. That is below any real score, so a search with rows wins the
    // comparison in runIdentify.
    if (result.rows.empty())
        return -1;
    const MatchRow& best = result.rows.front();
    // A negative refinedScore means the row was not re-scored. For example, a refinedScore of -1
    // with a percentage of 87 gives 87.
    return best.refinedScore >= 0 ? best.refinedScore : best.percentage;
}

int runIdentify(const IdentifyOptions& options) {
    const std::string& imagePath = options.imagePath;
    const std::optional<std::u32string> given = givenText(options);
    const bool symbols = options.symbols;
    // Symbol fonts are searched plain only, so --symbols cannot be combined with --bold or
    // --italic.
    if (symbols && (options.bold || options.italic))
        throw UsageError(MessageId::SymbolsPlainOnly);
    // Cleaning by hand (--background, --to-black) replaces the automatic cleaning unless both
    // are asked for.
    const bool manualCleaning = options.toBlack || options.background >= 0;
    // --clean decides when it is given. Otherwise automatic cleaning runs only when no manual step
    // was asked for. For example, --to-black alone gives no automatic cleaning, while --to-black
    // --clean auto does the manual step first and then the automatic one.
    const bool autoClean = options.clean.empty() ? !manualCleaning : options.clean == "auto";

    MatchingRunSource source;
    // The source is chosen in this order: --source if given, else folders when --fonts is given,
    // else system. --database overrides all of these.
    std::string sourceName = !options.source.empty()  ? options.source
                             : !options.fonts.empty() ? "folders"
                                                      : "system";
    if (options.database)
        sourceName = "database";
    if (sourceName == "system") {
        source.kind = FontSource::System;
    } else if (sourceName == "folders") {
        source.kind = FontSource::Folders;
        // A folder source without --fonts searches the platform's system fonts folder.
        source.folder =
            !options.fonts.empty() ? options.fonts : paths::systemFontsFolder().string();
        source.includeSubfolders = options.recursive;
    } else {
        source.kind = FontSource::Database;
    }
    // This is checked after the source is resolved, so --recursive with --source system fails even
    // when --fonts is absent.
    if (options.recursive && source.kind != FontSource::Folders)
        throw UsageError(MessageId::RecursiveNeedsFolder);
    // --symbols is refused for the system source.
    if (symbols && source.kind == FontSource::System)
        throw UsageError(MessageId::SymbolsNeedFiles);

    // The image path is checked before loading. A refusal and a load failure both end with
    // kBadInput, and both come only after the usage checks above have passed.
    if (const auto refusal = pathRefusal(imagePath, PathUse::File)) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n", refusal->c_str());
        return kBadInput;
    }
    Bitmap picture;
    try {
        picture = LoadImageAsBitmap(imagePath);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n", failure.what());
        return kBadInput;
    }
    // The cleaning order is fixed: the background is cleared first, then non-white pixels are
    // turned black, then automatic cleaning runs if it was also asked for.
    if (options.background >= 0)
        picture = ClearBackground(picture, std::uint8_t(options.background));
    if (options.toBlack)
        NonWhiteToBlack(picture);
    if (autoClean)
        picture = AutoClean(picture);

    // Cut the picture into characters as "Crop Chars" does (its ink runs, left to right) and
    // choose the sample as the Next button would, or read its text and search every character.
    stopOnInterrupt();
    IdentifySample sample;
    try {
        // A given text is cut to its length and picked from; otherwise the picture's text is read.
        // Either path can fail with its own exit code, carried by IdentifyFailure.
        sample = given ? toldSample(picture, *given, options.pick, imagePath)
                       : readSample(picture, imagePath);
    } catch (const IdentifyFailure& failure) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n", failure.what());
        return failure.exitCode();
    }
    FontRegistry registry;
    std::optional<DatabaseFile> database;
    // filter is declared in this scope because source keeps a pointer to it, just as it does to
    // database.
    const FontFilter filter;
    if (source.kind == FontSource::Database) {
        const fs::path file = paths::databaseFile();
        std::error_code error;
        // A missing database file ends with kEmptySource, the same exit code as an empty source.
        if (!fs::exists(file, error)) {
            std::fprintf(stderr, "glyphscope-cli identify: %s\n",
                         formatMessage(MessageId::DatabaseFileMissing, {file.string()}).c_str());
            return kEmptySource;
        }
        // The database is opened read-only. A damaged database is reported and also ends with
        // kEmptySource.
        database.emplace(file, DatabaseAccess::ReadOnly);
        if (reportDamagedDatabase("identify", file, tallyRecords(*database)))
            return kEmptySource;
        source.database = &*database;
        source.filter = &filter;
        source.filterActive = filter.computeFilterActive();
    }
    // A folder is counted by the run itself, which says when it holds no font file.
    if (source.kind != FontSource::Folders && countSourceFonts(registry, source) == 0) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n",
                     formatMessage(MessageId::SourceHasNoFonts).c_str());
        return kEmptySource;
    }

    // For a text, the bar counts every row down to the lowest threshold; for a single character,
    // it counts against --threshold.
    CommandLineJob job(sample.text.size() > 1 ? kLowestThreshold : options.threshold);
    // requestFor moves the sample's searched pictures, and for a text its word, into the request.
    // Later code uses only the sample's text, characters and flags.
    std::optional<SearchRequest> request = requestFor(sample, source, options, job.showsProgress());
    if (!request) {
        std::fprintf(stderr, "glyphscope-cli identify: %s\n",
                     formatMessage(MessageId::InvalidSample).c_str());
        // An unfittable sample ends with kNoInk.
        return kNoInk;
    }
    SearchResult result;
    try {
        result = runSearch(*request, job, job);
        // One letter told, and the picture cut into pieces: the first piece is that letter (the
        // first of a word) or all the ink is (a stencil letter, a letter with a stroke apart).
        // The fonts tell which: the one whose best font matches it better is kept.
        if (sample.firstOfPieces && !result.outcome.stopped) {
            IdentifySample whole = wholeInkSample(picture, sample.text);
            if (const std::optional<SearchRequest> wholeRequest =
                    requestFor(whole, source, options, job.showsProgress())) {
                SearchResult wholeResult = runSearch(*wholeRequest, job, job);
                // Each search's best row is compared by its refined score when it has one. For
                // example, if the first piece scores 72 and the whole ink scores 81, the whole-ink
                // result and sample replace the first ones, so the printed characters match the
                // rows. A tie keeps the first piece.
                if (!wholeResult.outcome.stopped && bestScore(wholeResult) > bestScore(result)) {
                    result = std::move(wholeResult);
                    sample = std::move(whole);
                }
            }
        }
    } catch (const Error& failure) { // a source that cannot be read at all
        // This handler covers both searches; the bar is finished before the error is printed, so
        // the message starts on a clean line.
        job.finish();
        std::fprintf(stderr, "glyphscope-cli identify: %s\n", failure.what());
        return kEmptySource;
    }
    job.finish();
    // An interrupt ends with kInterrupted and prints no rows, even when a result came back.
    if (interruptRequested())
        return kInterrupted;
    // Folder sources were not counted before the search; the run reports an empty folder here.
    if (result.outcome.noFontFiles) {
        std::fprintf(stderr, "glyphscope-cli identify: %s: %s\n",
                     formatMessage(MessageId::SourceHasNoFonts).c_str(),
                     formatMessage(MessageId::NoFontFilesInFolder, {source.folder}).c_str());
        return kEmptySource;
    }
    // Read text is replaced by the letters the search settled on, but only when it checked them
    // one per character.
    if (sample.read)
        takeSearchedLetters(sample, result.letters);
    // --top caps the number of rows printed, and JSON is chosen only by the exact string "json".
    printIdentifyResult(sample, result.rows, std::size_t(options.top), options.format == "json",
                        request->settings.refine);
    // Unreadable folders are named on stderr after the rows, and they do not change the exit code.
    if (result.outcome.unreadableFolders.any())
        std::fprintf(stderr, "glyphscope-cli identify: %s\n",
                     result.outcome.unreadableFolders.text().c_str());
    return kFound;
}

} // namespace

void addIdentifyCommand(CLI::App& program, int& exitCode) {
    // The options live in a shared_ptr captured by the callback. CLI11 writes into them during
    // parsing, and the callback runs after this function has returned. exitCode must likewise
    // outlive parsing.
    CLI::App* command = program.add_subcommand(
        "identify",
        "Find the font of the lettering in a picture: clean the picture, cut it into characters, "
        "and search a font source for one character (--codepoint, --char) or a text (--text); "
        "with none of them the picture's text is read (Tesseract, English) and searched as if "
        "given with --text");
    auto o = std::make_shared<IdentifyOptions>();
    command->add_option("IMAGE", o->imagePath, "the picture")->required();
    // 0 stays the "not given" value because the checked range starts at 33.
    CLI::Option* codepoint =
        command->add_option("--codepoint", o->codepoint, "code of the sample's character")
            ->check(CLI::Range(33, 100000));
    CLI::Option* character =
        command->add_option("--char", o->character, "the sample's character itself")
            ->excludes(codepoint);
    // --text excludes both --codepoint and --char, so at most one way of naming the sample can be
    // given.
    command
        ->add_option("--text", o->text,
                     "the characters of the picture, left to right: every cut character is "
                     "searched, each font sets the whole text, and the fonts are ranked by the "
                     "characters' and the word's scores together; a picture that does not cut "
                     "into one character per letter is searched as the whole word (without "
                     "--codepoint, --char or --text the text is read from the picture; a "
                     "character read as nothing is left out, and when nothing can be read the "
                     "command ends with exit code 6)")
        ->excludes(codepoint)
        ->excludes(character);
    command
        ->add_option("--pick", o->pick,
                     "which cut character is the sample, from 1 (default: "
                     "the first, as \"Crop Chars\" selects it)")
        ->check(CLI::PositiveNumber);
    command
        ->add_option("--clean", o->clean,
                     "auto: threshold the picture at a level taken from its own histogram, "
                     "turn light lettering dark and drop specks (the default unless "
                     "--background or --to-black is given); none: leave it as it is")
        ->check(CLI::IsMember({"auto", "none"}));
    command->add_flag("--to-black", o->toBlack, "turn every pixel that is not white black");
    command
        ->add_option("--background", o->background,
                     "make every pixel at least this light white first")
        ->check(CLI::Range(0, 255));
    command
        ->add_option("--source", o->source,
                     "the fonts searched (default: folders with "
                     "--fonts, else system)")
        ->check(CLI::IsMember({"system", "folders", "database"}));
    command->add_option("--fonts", o->fonts, "the folder of font files searched");
    command->add_flag("--recursive", o->recursive,
                      "search the subfolders of the font folder too, its whole tree (links to "
                      "folders are followed, each folder walked once; folders that cannot be "
                      "read are named on standard error)");
    command->add_flag("--database", o->database, "search the font database");
    command->add_option("--mode", o->mode, "speed mode")
        ->check(CLI::Range(1, 7))
        ->capture_default_str();
    command->add_option("--threshold", o->threshold, "matching percentage threshold")
        ->check(CLI::Range(50, 100))
        ->capture_default_str();
    command->add_flag("--bold", o->bold, "draw the candidates bold");
    command->add_flag("--italic", o->italic, "draw the candidates italic");
    command->add_flag("--symbols", o->symbols, "search only symbol fonts");
    command->add_option("--box", o->box, "sample box: 0 70x70, 1 80x80, 2 90x80, 3 100x80")
        ->check(CLI::Range(0, 3))
        ->capture_default_str();
    command
        ->add_option(
            "--format", o->format,
            std::string("how the rows are printed: tsv columns face, percentage, path, the "
                        "refined score when refining, then the other paths of the same face "
                        "(hard links, copies, files of the same face name, style and version), "
                        "one a column; json one object: \"text\" (searched), \"read\" (true "
                        "when read from the picture), \"characters\" (each cut character's "
                        "\"text\", \"box\" [left, top, width, height] and \"disagrees\", "
                        "true where the reading and the cut differ) and \"rows\" (\"face\", "
                        "\"percentage\", \"path\", \"paths\" listing every path of a face found "
                        "at several, \"refined\", \"family\", \"scores\" per character, "
                        "\"word\" the whole word's score or null); ") +
                kOutputEscapesHelp)
        ->check(CLI::IsMember({"tsv", "json"}))
        ->capture_default_str();
    command->add_option("--top", o->top, "print at most this many rows")
        ->check(CLI::Range(1, 1000000));
    command
        ->add_option("--refine", o->refine,
                     "re-score the best rows with the refined measure and order them by it")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    command->add_option("--jobs", o->jobs, "worker threads of the search (default: every core)")
        ->check(CLI::Range(1, 256));
    // The file count in the help text comes from kIndexFromFiles, so the help follows that
    // constant.
    command->add_flag("--full-search", o->fullSearch,
                      "draw every font of the source, not only those its glyph index finds "
                      "likely (the index is used for sources of more than " +
                          std::to_string(kIndexFromFiles) + " font files)");
    command
        ->add_option("--likely-faces", o->likelyFaces,
                     "how many faces the glyph index chooses for drawing")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    command->add_option("--refine-count", o->refineCount, "how many of the best rows to re-score")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    command->callback([o, &exitCode] { exitCode = runIdentify(*o); });
}

} // namespace glyphscope::cli
