// glyphscope-cli db: the font database without a window: full build, add of one folder,
// listing, and the filter count.

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "fontdb/AddFonts.h"
#include "fontdb/BuildMarker.h"
#include "fontdb/DatabaseBuilder.h"
#include "fontdb/DatabaseFile.h"
#include "fontdb/FontFilter.h"
#include "matching/MatchingRun.h"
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

constexpr const char* kJobs =
    "db build [ROOT...] [--include-fon] [--no-otf] [--no-ps] [--no-ttc] [--log] [--jobs N]\n"
    "  db add DIR\n"
    "  db list\n"
    "  db count [--exclude-family Swiss,Script] [--exclude-style Bold] [--exclude-type 1,2]\n"
    "           [--weight-min 300] [--weight-max 700]\n"
    "  db drives";

constexpr int kInterrupted = 130; // the shell's code for a run ended by Ctrl+C

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

DatabaseFile openDatabase() {
    fs::create_directories(paths::databaseFolder());
    return DatabaseFile(paths::databaseFile());
}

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
// Ctrl+C as the stop switch, answered "No" since nobody is asked.
class TerminalBuild : public DatabaseBuildCallbacks {
public:
    explicit TerminalBuild(DatabaseBuildSettings settings)
        : settings_(settings), showing_(::isatty(STDERR_FILENO)) {}
    ~TerminalBuild() override {
        if (drawn_)
            std::fputc('\n', stderr);
    }

    DatabaseBuildSettings settings() const override { return settings_; }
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
    bool stopRequested() const override { return cli::stopRequested != 0; }
    void clearStopRequest() override { cli::stopRequested = 0; }
    void showAddResult(const std::string& message) override { std::puts(message.c_str()); }

private:
    DatabaseBuildSettings settings_;
    bool showing_;
    bool drawn_ = false;
    std::string scanning_, records_;
    std::chrono::steady_clock::time_point lastDraw_{};
};

int runBuild(const std::vector<std::string>& args) {
    const Arguments arguments(args, {"include-fon", "no-otf", "no-ps", "no-ttc", "log"}, {"jobs"});
    DatabaseBuildSettings settings;
    settings.cbfon = arguments.flag("include-fon");
    settings.cbotf = !arguments.flag("no-otf");
    settings.cbps = !arguments.flag("no-ps");
    settings.cbttc = !arguments.flag("no-ttc");
    settings.cberror = arguments.flag("log");

    std::vector<fs::path> roots(arguments.positional().begin(), arguments.positional().end());
    if (roots.empty())
        for (const Drive& drive : localDrives())
            if (drive.checked)
                roots.push_back(drive.mountPoint);
    if (roots.empty())
        throw UsageError("no drive to scan: name the folders to build from");

    DatabaseFile database = openDatabase();
    FontRegistry registry;
    TerminalBuild window(settings);
    DatabaseBuilder builder(database, registry, window, paths::interruptedBuildMarker(),
                            arguments.intOption("jobs", allCores(), 1, 256));
    struct sigaction action {};
    action.sa_handler = requestStop;
    action.sa_flags = SA_RESETHAND; // a second Ctrl+C ends the process at once
    ::sigaction(SIGINT, &action, nullptr);
    try {
        const BuildResult result = builder.buildDatabase(roots);
        ::signal(SIGINT, SIG_DFL);
        std::printf("Database created successfully!\nRecords count: %d\nFiles examined: %d\n",
                    result.records, result.files);
        return 0;
    } catch (const OperationAborted&) {
        std::fprintf(stderr, "\nDatabase is not complete. Records count: %d\n",
                     builder.recordsWritten());
        return kInterrupted;
    }
}

int runAdd(const std::vector<std::string>& args) {
    const Arguments arguments(args, {}, {});
    if (arguments.positional().size() != 1)
        throw UsageError("db add takes one folder");
    const fs::path folder = arguments.positional().front();
    if (!fs::is_directory(folder))
        throw Error(ErrorKind::InvalidArgument, "not a folder: " + folder.string());
    DatabaseFile database = openDatabase();
    FontRegistry registry;
    TerminalBuild window({});
    AddFontscompdatabase(database, registry, folder.string(), window);
    return 0;
}

int runList(const std::vector<std::string>& args) {
    const Arguments arguments(args, {}, {});
    if (!arguments.positional().empty())
        throw UsageError("db list takes no arguments");
    const DatabaseFile database = openDatabase();
    const int count = database.recordCount();
    for (int i = 0; i < count; ++i) {
        const CompRecValues r = database.read(i);
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\n", r.fontName.c_str(), r.family.c_str(),
                    r.style.c_str(), r.fontType.c_str(), r.weight.c_str(), r.filePath.c_str());
    }
    return 0;
}

// Unchecks the boxes of group named in list (captions for families and styles, type codes
// for types, without regard to case).
void exclude(FontFilter& filter, FilterGroup group, const std::string& list,
             const std::string& option) {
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
            throw UsageError("--" + option + ": no such field '" + item + "'");
    }
    if (const auto refusal = filter.pageRefusal(group))
        throw UsageError(*refusal);
}

int runCount(const std::vector<std::string>& args) {
    const Arguments arguments(
        args, {}, {"exclude-family", "exclude-style", "exclude-type", "weight-min", "weight-max"});
    if (!arguments.positional().empty())
        throw UsageError("db count takes only filter options");
    FontFilter filter;
    exclude(filter, FilterGroup::Family, arguments.option("exclude-family", ""), "exclude-family");
    exclude(filter, FilterGroup::Style, arguments.option("exclude-style", ""), "exclude-style");
    exclude(filter, FilterGroup::Type, arguments.option("exclude-type", ""), "exclude-type");
    filter.seweightChange(arguments.intOption("weight-max", FontFilter::kWeightMax,
                                              FontFilter::kWeightMin, FontFilter::kWeightMax));
    filter.selowChange(arguments.intOption("weight-min", FontFilter::kWeightMin,
                                           FontFilter::kWeightMin, FontFilter::kLowMax));
    const DatabaseFile database = openDatabase();
    std::puts(calculateNumberOfFonts(filter, database).c_str());
    return 0;
}

int runDrives(const std::vector<std::string>& args) {
    const Arguments arguments(args, {}, {});
    if (!arguments.positional().empty())
        throw UsageError("db drives takes no arguments");
    for (const Drive& drive : localDrives())
        std::printf("[%c] %s\n", drive.checked ? 'x' : ' ', drive.text.c_str());
    return 0;
}

} // namespace

int runDb(const std::vector<std::string>& args) {
    struct Subcommand {
        const char* name;
        CommandFunction run;
    };
    static const Subcommand subcommands[] = {{"build", runBuild},
                                             {"add", runAdd},
                                             {"list", runList},
                                             {"count", runCount},
                                             {"drives", runDrives}};
    if (args.empty())
        throw UsageError(std::string("which database job?\n  ") + kJobs);
    for (const Subcommand& subcommand : subcommands)
        if (args.front() == subcommand.name)
            return subcommand.run(std::vector<std::string>(args.begin() + 1, args.end()));
    throw UsageError("unknown database job '" + args.front() + "'\n  " + kJobs);
}

} // namespace glyphscope::cli
