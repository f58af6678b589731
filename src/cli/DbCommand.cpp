// glyphscope-cli db: the font database without a window: full build, add of one folder,
// listing, and the filter count.

#include "cli/Commands.h"
#include "cli/DamagedDatabase.h"
#include "cli/Interrupt.h"
#include "cli/OutputText.h"
#include "engine/common/JobControl.h"
#include "engine/common/PathRefusal.h"
#include "engine/fontdb/AddFonts.h"
#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseBuilder.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/glyphindex/GlyphIndex.h"
#include "engine/matching/MatchingRun.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/FontRegistry.h"
#include "platform/Paths.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace glyphscope::cli {
namespace fs = std::filesystem;

namespace {

// runBuild returns this when the build ends in OperationAborted.
constexpr int kInterrupted = 130; // the shell's code for a run ended by Ctrl+C

// The database for adding records: its folder and an empty file are created when missing.
DatabaseFile openDatabaseForWriting() {
    // create_directories leaves an existing folder alone and throws filesystem_error if it cannot
    // create one.
    fs::create_directories(paths::databaseFolder());
    return DatabaseFile(paths::databaseFile());
}

// The database for listing and counting: a read-only file works, a missing one is empty.
DatabaseFile openDatabaseForReading() {
    return DatabaseFile(paths::databaseFile(), DatabaseAccess::ReadOnly);
}

// Splits at commas and drops empty items. "Bold,,Italic," gives {"Bold", "Italic"} and "" gives
// nothing. For "a,b", the last search finds no comma, so comma becomes 3, "b" is taken, and start
// becomes 4, which ends the loop.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

// The command line's build window: options from the flags, progress on a terminal, and
// Ctrl+C as the stop switch; its "go on?" is answered no, since nobody is asked.
class TerminalBuild : public JobControl, public DatabaseBuildView {
public:
    // Progress is drawn only when stderr is a terminal, so redirected output never gets the
    // carriage-return redraws.
    explicit TerminalBuild(DatabaseBuildSettings settings)
        : settings_(settings), showing_(::isatty(STDERR_FILENO)) {}
    // If a progress line was drawn, it is ended here so that later output starts on a line of its
    // own.
    ~TerminalBuild() override {
        if (drawn_)
            std::fputc('\n', stderr);
    }

    DatabaseBuildSettings settings() const override { return settings_; }
    // Keeps the latest text of the two labels it shows and ignores all other labels. The line is
    // redrawn at most every 100 ms. "\r" returns to the line start and "\033[K" clears the rest,
    // so a shorter text leaves no old characters behind.
    void showProgress(ProgressLabel label, const std::string& text) override {
        if (!showing_)
            return;
        if (label == ProgressLabel::ScanningDrive)
            scanning_ = text;
        else if (label == ProgressLabel::RecordsCount)
            records_ = text;
        else
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastDraw_ < std::chrono::milliseconds(100))
            return;
        lastDraw_ = now;
        std::fprintf(stderr, "\r%s   %s\033[K", scanning_.c_str(), records_.c_str());
        drawn_ = true;
    }
    bool stopRequested() const override { return interruptRequested(); }
    // Results of adding a folder go to stdout, one line each.
    void showAddResult(const std::string& message) override { std::puts(message.c_str()); }

private:
    DatabaseBuildSettings settings_;
    bool showing_;
    bool drawn_ = false;
    std::string scanning_, records_;
    // Value-initialised, so the first update to arrive is drawn.
    std::chrono::steady_clock::time_point lastDraw_{};
};

// By default every file type except .FON is taken, and the jobs count is whatever allCores()
// gives.
struct BuildOptions {
    std::vector<std::string> roots;
    bool includeFon = false, noOtf = false, noPs = false, noTtc = false, log = false;
    int jobs = allCores();
};

// The "--no-…" flags are negated into the settings' checkboxes. With no ROOT given, the drives
// marked checked are scanned instead. If even those are empty, this is a usage error.
int runBuild(const BuildOptions& options) {
    DatabaseBuildSettings settings;
    settings.cbfon = options.includeFon;
    settings.cbotf = !options.noOtf;
    settings.cbps = !options.noPs;
    settings.cbttc = !options.noTtc;
    settings.cberror = options.log;

    std::vector<fs::path> roots(options.roots.begin(), options.roots.end());
    if (roots.empty())
        for (const Drive& drive : localDrives())
            if (drive.checked)
                roots.push_back(drive.mountPoint);
    if (roots.empty())
        throw UsageError(MessageId::NoDriveToScan);

    fs::create_directories(paths::databaseFolder());
    FontRegistry registry;
    TerminalBuild window(settings);
    const int jobs = options.jobs;
    // Ctrl+C is routed to the stop switch before the build starts, so that stopRequested can see
    // it.
    stopOnInterrupt();
    try {
        // The one TerminalBuild serves both as the job control and as the build view.
        const BuildResult result = rebuildDatabase(paths::databaseFile(), registry, window, window,
                                                   paths::interruptedBuildMarker(), roots, jobs);
        std::printf("%s\n", buildResultMessage(result).c_str());
        // The glyph index of the new database, so that the first search over it is quick; a
        // stop leaves what was read, and the search reads the rest.
        if (!refreshDatabaseIndex(paths::databaseFile(), jobs, window))
            std::fprintf(stderr, "glyphscope-cli db build: %s\n",
                         formatMessage(MessageId::IndexNotWritten,
                                       {databaseIndexFile(paths::databaseFile()).string()})
                             .c_str());
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        return 0;
    } catch (const OperationAborted&) {
        // A stop ends the build in OperationAborted. It is reported on stderr and turned into exit
        // code 130 instead of propagating.
        std::fprintf(stderr, "\n%s\n", formatMessage(MessageId::BuildStoppedOldKept).c_str());
        return kInterrupted;
    }
}

// The folder is checked before the database is opened, so a bad path creates nothing. The view
// gets default settings, since an add has no type flags.
int runAdd(const fs::path& folder) {
    if (const auto refusal = pathRefusal(folder, PathUse::Folder))
        throw Error(ErrorKind::InvalidArgument, *refusal);
    DatabaseFile database = openDatabaseForWriting();
    FontRegistry registry;
    TerminalBuild window({});
    try {
        AddFontscompdatabase(database, registry, folder.string(), window, window);
    } catch (const DamagedDatabaseError& refusal) {
        // A damaged database is rethrown with the same error kind, its text extended with the
        // rebuild command.
        throw Error(refusal.kind(), withRebuildHint(refusal.what()));
    }
    return 0;
}

// Writes one tab-separated row per usable record. Only the font name and file path pass through
// tsvCell; the family, style, type and weight are printed as they are. The exit code is 1 only
// when no record could be used.
int runList() {
    const DatabaseFile database = openDatabaseForReading();
    const RecordTally tally = forEachSoundRecord(database, [](int, const CompRecValues& r) {
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", tsvCell(r.fontName).c_str(), r.family.c_str(),
                    r.style.c_str(), r.fontType.c_str(), r.weight.c_str(),
                    tsvCell(r.filePath).c_str());
    });
    return reportDamagedDatabase("db list", database.path(), tally) ? 1 : 0;
}

// Unchecks the boxes of group named in list (captions for families and styles, type codes
// for types, without regard to case).
void exclude(FontFilter& filter, FilterGroup group, const std::string& list,
             const std::string& option) {
    // Each listed item must match at least one box of the group, or the usage error names the
    // option and the item. Matching ignores case. An item that matches several boxes unchecks them
    // all. For types, the box tag is compared as decimal text, so "1" matches tag 1.
    for (const std::string& item : splitList(list)) {
        bool found = false;
        for (std::size_t i = 0; i < kFilterBoxes.size(); ++i) {
            const FilterBox& box = kFilterBoxes[i];
            const std::string key =
                group == FilterGroup::Type ? std::to_string(box.tag) : box.caption;
            if (box.group == group && ::strcasecmp(key.c_str(), item.c_str()) == 0) {
                filter.setChecked(static_cast<int>(i), false);
                found = true;
            }
        }
        if (!found)
            throw UsageError(MessageId::NoSuchField, {option, item});
    }
    // The group's state is checked only after all its items are unchecked. Any refusal text from
    // pageRefusal becomes the usage error.
    if (const auto refusal = filter.pageRefusal(group))
        throw UsageError(*refusal);
}

// The defaults cover the whole weight range, so a count with no options passes every weight.
struct CountOptions {
    std::string excludeFamily, excludeStyle, excludeType;
    int weightMin = FontFilter::kWeightMin;
    int weightMax = FontFilter::kWeightMax;
};

int runCount(const CountOptions& options) {
    FontFilter filter;
    exclude(filter, FilterGroup::Family, options.excludeFamily, "exclude-family");
    exclude(filter, FilterGroup::Style, options.excludeStyle, "exclude-style");
    exclude(filter, FilterGroup::Type, options.excludeType, "exclude-type");
    filter.seweightChange(options.weightMax);
    filter.selowChange(options.weightMin);
    const DatabaseFile database = openDatabaseForReading();
    UnattendedJob job;
    const FontCount count = calculateNumberOfFonts(filter, database, job);
    std::puts(count.text().c_str());
    // The count is printed first; damage is reported after it, on stderr.
    return reportDamagedDatabase("db count", database.path(), count.tally) ? 1 : 0;
}

// Lines marked "[x]" are the drives a build without ROOT scans.
int runDrives() {
    for (const Drive& drive : localDrives())
        std::printf("[%c] %s\n", drive.checked ? 'x' : ' ', drive.text.c_str());
    return 0;
}

} // namespace

void addDbCommand(CLI::App& program, int& exitCode) {
    CLI::App* db = program.add_subcommand("db", "Build, extend, list and count the font database");
    // Exactly one of build, add, list, count or drives must follow "db".
    db->require_subcommand(1);

    CLI::App* build = db->add_subcommand(
        "build", "Empty the database and fill it from the font files under the folders given "
                 "(the checked drives when none)");
    auto buildOptions = std::make_shared<BuildOptions>();
    build->add_option("ROOT", buildOptions->roots, "folders to scan");
    build->add_flag("--include-fon", buildOptions->includeFon, "take .FON files too");
    build->add_flag("--no-otf", buildOptions->noOtf, "leave out OpenType files");
    build->add_flag("--no-ps", buildOptions->noPs, "leave out Type 1 files");
    build->add_flag("--no-ttc", buildOptions->noTtc, "leave out TrueType collections");
    build->add_flag("--log", buildOptions->log, "keep the interrupted-build marker");
    // CLI11 refuses a jobs count outside 1 to 256 before the callback runs.
    build
        ->add_option("--jobs", buildOptions->jobs,
                     "worker threads reading font files (default: every core)")
        ->check(CLI::Range(1, 256));
    build->callback([buildOptions, &exitCode] { exitCode = runBuild(*buildOptions); });

    CLI::App* add = db->add_subcommand("add", "Add the new font files of a folder");
    auto folder = std::make_shared<std::string>();
    add->add_option("DIR", *folder, "the folder")->required();
    add->callback([folder, &exitCode] { exitCode = runAdd(*folder); });

    db->add_subcommand("list",
                       std::string("List the records, tab-separated; ") + kOutputEscapesHelp)
        ->callback([&exitCode] { exitCode = runList(); });

    CLI::App* count = db->add_subcommand("count", "Count the records the filter passes");
    auto countOptions = std::make_shared<CountOptions>();
    count->add_option("--exclude-family", countOptions->excludeFamily,
                      "family classes left out, as Swiss,Script");
    count->add_option("--exclude-style", countOptions->excludeStyle,
                      "styles left out, as Bold,Italic");
    count->add_option("--exclude-type", countOptions->excludeType, "type codes left out, as 1,2");
    // The minimum is capped at kLowMax rather than at the top weight.
    count->add_option("--weight-min", countOptions->weightMin, "lowest weight passed")
        ->check(CLI::Range(FontFilter::kWeightMin, FontFilter::kLowMax));
    count->add_option("--weight-max", countOptions->weightMax, "highest weight passed")
        ->check(CLI::Range(FontFilter::kWeightMin, FontFilter::kWeightMax));
    count->callback([countOptions, &exitCode] { exitCode = runCount(*countOptions); });

    db->add_subcommand("drives", "List the local drives a build scans")->callback([&exitCode] {
        exitCode = runDrives();
    });
}

} // namespace glyphscope::cli
