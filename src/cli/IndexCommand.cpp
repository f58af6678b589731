// glyphscope-cli index: builds or refreshes the glyph index of a font source ahead of the first
// search over it, which would otherwise build it.

#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "cli/ProgressBar.h"
#include "engine/common/JobControl.h"
#include "engine/common/Messages.h"
#include "engine/common/PathRefusal.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/glyphindex/GlyphIndex.h"
#include "engine/glyphindex/SourceFiles.h"
#include "engine/matching/MatchingRun.h"
#include "platform/Paths.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace glyphscope::cli {
namespace {

// Exit codes of index build: 1 when the index could not be written, 5 when the --fonts folder is
// refused, and 130 when the build was interrupted.
constexpr int kCannotWrite = 1;
constexpr int kNoSource = 5;
constexpr int kInterrupted = 130;

// CLI11 writes the parsed options into this struct. The callback reads them after parsing, so the
// struct is shared through a shared_ptr.
struct IndexOptions {
    std::string fonts;
    bool recursive = false;
    bool database = false;
    int jobs = allCores();
};

// A progress bar of the files read, and Ctrl+C as the stop request.
class IndexJob : public JobControl {
public:
    // index.update polls this through JobControl. It only turns true once stopOnInterrupt has
    // installed the handler.
    bool stopRequested() const override { return interruptRequested(); }
    void progressRange(long long maximum) override { bar_.start(int(maximum)); }
    // The reported position is ignored; each call moves the bar one step.
    void progressPosition(long long) override { bar_.step(); }
    void finish() { bar_.finish(); }

private:
    ProgressBar bar_;
};

int runIndexBuild(const IndexOptions& options) {
    // --recursive only has a meaning together with --fonts. The UsageError becomes exit 2 in main.
    if (options.recursive && options.fonts.empty())
        throw UsageError(MessageId::RecursiveNeedsFolder);
    MatchingRunSource source;
    // The optional keeps the database open until the function returns, because source.database
    // points into it during the whole update.
    std::optional<DatabaseFile> database;
    if (options.database) {
        source.kind = FontSource::Database;
        database.emplace(paths::databaseFile(), DatabaseAccess::ReadOnly);
        source.database = &*database;
    } else if (!options.fonts.empty()) {
        // The folder is checked before signal handling is installed, so a refusal ends the run
        // with code 5 right away.
        if (const auto refusal = pathRefusal(options.fonts, PathUse::Folder)) {
            std::fprintf(stderr, "glyphscope-cli index build: %s\n", refusal->c_str());
            return kNoSource;
        }
        source.kind = FontSource::Folders;
        source.folder = options.fonts;
        source.includeSubfolders = options.recursive;
    }
    // This is installed just before the long work, so Ctrl+C while files are read becomes a stop
    // request that update can honour.
    stopOnInterrupt();

    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> files = sourceFontFiles(source);
    GlyphIndex index(indexFileFor(source));
    IndexJob job;
    // Reads the files with options.jobs worker threads and reports progress through job. If a stop
    // is requested, it can end early with update.stopped set.
    const IndexUpdate update = index.update(files, options.jobs, job);
    // The bar is closed first, so the summary line starts on a line of its own.
    job.finish();
    // save is called whether or not the update was stopped.
    const bool written = index.save();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char elapsed[32];
    // For example, 3.456 seconds is printed as "3.46 s".
    std::snprintf(elapsed, sizeof elapsed, "%.2f s", seconds);
    std::printf("%s\n",
                formatMessage(MessageId::IndexBuilt,
                              {std::to_string(update.files), std::to_string(update.read),
                               std::to_string(update.faces), elapsed, index.file().string()})
                    .c_str());
    // A failed save outranks an interruption: the exit code is 1 even when the update was stopped.
    if (!written) {
        std::fprintf(stderr, "glyphscope-cli index build: %s\n",
                     formatMessage(MessageId::IndexNotWritten, {index.file().string()}).c_str());
        return kCannotWrite;
    }
    return update.stopped ? kInterrupted : 0;
}

} // namespace

void addIndexCommand(CLI::App& program, int& exitCode) {
    CLI::App* index =
        program.add_subcommand("index", "Keep the glyph index a search over many fonts uses");
    // "index" alone is a parse error; exactly one of its subcommands must follow.
    index->require_subcommand(1);
    CLI::App* build = index->add_subcommand(
        "build", "Read the new and changed font files of a source into its glyph index (the "
                 "installed fonts when no source is given)");
    auto options = std::make_shared<IndexOptions>();
    build->add_option("--fonts", options->fonts, "a folder of font files");
    build->add_flag("--recursive", options->recursive, "and the subfolders of that folder");
    // Giving --database together with --fonts is a parse error.
    build->add_flag("--database", options->database, "the files of the font database")
        ->excludes("--fonts");
    build
        ->add_option("--jobs", options->jobs,
                     "worker threads reading font files (default: every core)")
        ->check(CLI::Range(1, 256));
    // The lambda keeps the shared options alive until CLI11 runs it after parsing.
    build->callback([options, &exitCode] { exitCode = runIndexBuild(*options); });
}

} // namespace glyphscope::cli
