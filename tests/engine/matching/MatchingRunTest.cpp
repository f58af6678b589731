/*
 * Exercises a matching run that compares one drawn sample character against candidate fonts taken
 * from a folder tree, from the installed families or from a font database, handing each result row
 * to a host and reporting an outcome. RecordingHost plays the host: it returns fixed compare
 * settings, counts each callback the run makes and can end the run after a set number of
 * continueRun turns. The fixture fills a temporary tree with real DejaVu files beside non-fonts,
 * and the tests check candidate counts, percentage order, stops, worker threads, filters, FIFOs,
 * links and unreadable folders. The row pruning and text formatting helpers are checked at the
 * end.
 */
#include "engine/matching/MatchingRun.h"

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/matching/FontFolderWalk.h"
#include "platform/FontRegistry.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

using namespace glyphscope;
using glyphscope::testing::drawnCharacter;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// copy_file throws if a font is missing here, so these tests need the DejaVu package installed at
// this path.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// A host that answers with fixed settings, counts what the run tells it and can stop the run
// after a number of turns.
class RecordingHost : public MatchingRunHost {
public:
    CompareSettings settings;
    bool symbols = false;
    // Below zero the run is never stopped; otherwise continueRun says yes stopAfterTurns times and
    // then no, e.g. 3 gives yes, yes, yes, no.
    int stopAfterTurns = -1;
    int turns = 0;
    int settingsReads = 0;
    int rowsAdded = 0;
    // Stays -1 until progressRange is called, which lets tests tell whether the counting walk
    // finished.
    int range = -1;
    std::vector<std::string> emptyFolders;
    bool filterNotice = false;
    // When false the run is expected to skip counting, so range stays -1.
    bool gauge = true;

    CompareSettings candidateSettings() override {
        ++settingsReads;
        return settings;
    }
    bool symbolFontsWanted() override { return symbols; }
    // Called before the stop decision, so a test can change the file system between two turns of
    // the run.
    std::function<void()> onTurn; // runs at every turn the run gives the host
    bool continueRun() override {
        if (onTurn)
            onTurn();
        // The short-circuit leaves turns at 0 while stopAfterTurns is negative; turns only
        // advances when a stop limit is set.
        return stopAfterTurns < 0 || turns++ < stopAfterTurns;
    }
    bool showsProgress() override { return gauge; }
    void progressRange(int maximum) override { range = maximum; }
    void rowAdded(const MatchRow&) override { ++rowsAdded; }
    void noFontFiles(const std::string& folder) override { emptyFolders.push_back(folder); }
    void databaseFilterActive() override { filterNotice = true; }
};

class MatchingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds a tree of three fonts at the top and one in "more", plus a text file, a broken
        // ".ttf" and an upper-case ".FON"; the counts 5 and 4 below rest on this exact set.
        fs::create_directories(folder / "more");
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"})
            fs::copy_file(kDejaVu + name, folder / name);
        fs::copy_file(kDejaVu + "DejaVuSans-Bold.ttf", folder / "more" / "DejaVuSans-Bold.ttf");
        std::ofstream(folder / "readme.txt") << "not a font";
        std::ofstream(folder / "broken.ttf") << "not a font either";
        // Content and extension both keep this file out of counts and comparisons alike.
        std::ofstream(folder / "raster.FON") << "never taken by a run";
        // R drawn in DejaVu Sans at threshold 50 is what every test of this fixture searches for
        // unless it sets its own.
        host.settings.codepoint = U'R';
        host.settings.threshold = 50;
    }

    // The folder's whole tree.
    MatchingRunSource folderSource() const {
        MatchingRunSource source;
        source.kind = FontSource::Folders;
        source.folder = folder.string();
        source.includeSubfolders = true;
        return source;
    }

    TempFolder temp;
    // Members initialise in declaration order, so temp must come before this reference, and
    // registry before the comparer and run built from it.
    const fs::path& folder = temp.path();
    FontRegistry registry;
    GlyphComparer comparer{registry};
    MatchingRun run{registry, comparer};
    RecordingHost host;
    std::vector<MatchRow> rows;
};

TEST_F(MatchingRunTest, FolderRunRanksTheSampleFontFirstOverTheWholeTree) {
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    ASSERT_FALSE(sample.empty());
    // Four candidates: three beside each other and one in a subfolder; ".FON", text and a broken
    // ".ttf" are not compared (the broken one fails to load and is skipped).
    EXPECT_EQ(GetNumberoffiles(folder.string(), true), 5);
    // Without subfolders the count is the three top-level fonts plus broken.ttf.
    EXPECT_EQ(GetNumberoffiles(folder.string(), false), 4);

    const MatchingRunOutcome outcome = run.run(sample, folderSource(), host, rows);

    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.candidatesCompared, 4);
    // Settings are read anew for every font file as it is handed out, the broken one included.
    EXPECT_EQ(host.settingsReads, 5);
    // The range is the file count plus one: 5 files give 6 here, 4 files give 5 without
    // subfolders.
    EXPECT_EQ(host.range, 6);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().path, (folder / "DejaVuSans.ttf").string());
    EXPECT_EQ(rows.front().faceName, "DejaVu Sans");
    EXPECT_EQ(host.rowsAdded, int(rows.size()));
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i - 1].percentage, rows[i].percentage);
    // A fresh enumerate reports the face as not private, so the private copies the run loaded are
    // gone again.
    EXPECT_EQ(registry.enumerate("DejaVu Sans").front().isPrivate, false)
        << "every font file is unloaded after its comparison";
}

TEST_F(MatchingRunTest, WithoutSubfoldersTheFolderAloneIsSearched) {
    MatchingRunSource alone = folderSource();
    alone.includeSubfolders = false;
    // A default source searches only the named folder.
    EXPECT_FALSE(MatchingRunSource().includeSubfolders) << "the folder alone by default";
    const MatchingRunOutcome outcome =
        run.run(drawnCharacter(registry, "DejaVu Sans", U'R'), alone, host, rows);
    // Three fonts beside each other; broken.ttf is counted for the gauge but not compared.
    EXPECT_EQ(outcome.candidatesCompared, 3);
    EXPECT_EQ(host.range, 5);
    EXPECT_FALSE(rows.empty());
    for (const MatchRow& row : rows)
        EXPECT_EQ(fs::path(row.path).parent_path(), folder) << row.path;
}

TEST_F(MatchingRunTest, SymbolToggleComparesOnlyTheMatchingKind) {
    // The symbol fixture joins the four text fonts so that each setting of the toggle must leave
    // the other kind out.
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "symbol.ttf", folder / "symbol.ttf");
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');

    host.symbols = true;
    MatchingRunOutcome outcome = run.run(sample, folderSource(), host, rows);
    // With symbol fonts wanted, only the symbol file is compared; the four DejaVu faces are not.
    EXPECT_EQ(outcome.candidatesCompared, 1);
    for (const MatchRow& row : rows)
        EXPECT_EQ(row.path, (folder / "symbol.ttf").string());

    rows.clear();
    host.symbols = false;
    outcome = run.run(sample, folderSource(), host, rows);
    EXPECT_EQ(outcome.candidatesCompared, 4);
}

TEST_F(MatchingRunTest, StopKeepsTheRowsFoundSoFarSorted) {
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    host.settings.threshold = 50;
    // The fourth continueRun call returns false, so fewer than the four candidates can be
    // compared.
    host.stopAfterTurns = 3;
    const MatchingRunOutcome outcome = run.run(sample, folderSource(), host, rows);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_LT(outcome.candidatesCompared, 4);
    EXPECT_EQ(int(rows.size()), host.rowsAdded);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i - 1].percentage, rows[i].percentage);
}

// Without a gauge there is no counting walk: the same rows, and an empty folder still told.
TEST_F(MatchingRunTest, AHostWithoutAGaugeGetsTheSameRunWithoutARange) {
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    // A run with the gauge gives the reference rows for the quiet host below.
    run.run(sample, folderSource(), host, rows);
    std::vector<MatchRow> withoutGauge;
    RecordingHost quiet;
    quiet.settings = host.settings;
    quiet.gauge = false;
    const MatchingRunOutcome outcome = run.run(sample, folderSource(), quiet, withoutGauge);
    EXPECT_EQ(outcome.candidatesCompared, 4);
    // No progressRange call at all, since the counting walk is skipped for a host without a gauge.
    EXPECT_EQ(quiet.range, -1);
    ASSERT_EQ(withoutGauge.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(withoutGauge[i].path, rows[i].path);
    EXPECT_TRUE(quiet.emptyFolders.empty());

    MatchingRunSource empty = folderSource();
    empty.folder = (folder / "nothing-here").string();
    fs::create_directories(empty.folder);
    run.run(sample, empty, quiet, withoutGauge);
    // The empty-folder report does not depend on the counting walk.
    EXPECT_EQ(quiet.emptyFolders, std::vector<std::string>{empty.folder});
}

TEST_F(MatchingRunTest, EmptyFolderIsReported) {
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    MatchingRunSource source = folderSource();
    source.folder = (folder / "nothing-here").string();
    fs::create_directories(source.folder);
    run.run(sample, source, host, rows);
    // The empty folder is named exactly as given in the source, once.
    EXPECT_EQ(host.emptyFolders, std::vector<std::string>{source.folder});
    EXPECT_TRUE(rows.empty());
}

// An installed face is compared by its name; its row names the file it is drawn from, which
// holds a face of that name (it used to say only "System font").
TEST_F(MatchingRunTest, SystemSourceComparesInstalledFamiliesAndListsTheirFiles) {
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    // A default source searches installed families; five turns let exactly five candidates
    // through, and threshold 0 keeps every one of them as a row.
    host.stopAfterTurns = 5;
    host.settings.threshold = 0;
    const MatchingRunOutcome outcome = run.run(sample, MatchingRunSource{}, host, rows);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.candidatesCompared, 5);
    // As with folders, the range is the candidate count, here the installed families, plus one.
    EXPECT_EQ(host.range, int(registry.installedFamilies().size()) + 1);
    ASSERT_FALSE(rows.empty());
    for (const MatchRow& row : rows) {
        SCOPED_TRACE(row.faceName);
        EXPECT_TRUE(row.installed);
        ASSERT_TRUE(fs::is_regular_file(row.path)) << row.path;
        FontRegistry file;
        // Loading the row's file into a separate registry and finding the row's face there,
        // private, shows the path really holds that face.
        ASSERT_GT(file.add(row.path), 0);
        const std::vector<FaceFacts> faces = file.enumerate(row.faceName);
        EXPECT_TRUE(!faces.empty() && faces.front().isPrivate);
    }
}

TEST_F(MatchingRunTest, DatabaseRunTakesRecordsWhoseFileExistsAndPassTheFilter) {
    DatabaseFile database(folder / "CBase.DAT");
    const auto record = [&](const std::string& file, const std::string& family) {
        // The fourth field is the file path; the run checks that this file exists before
        // comparing.
        return CompRecValues{"", family, "Regular", (folder / file).string(), "3", "400"};
    };
    database.WriteNewCompRec(record("DejaVuSans.ttf", "Swiss"));
    // gone.ttf never exists, so only two of the three records are compared.
    database.WriteNewCompRec(record("gone.ttf", "Swiss"));
    database.WriteNewCompRec(record("DejaVuSerif.ttf", "Roman"));
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');

    FontFilter filter;
    MatchingRunSource source;
    source.kind = FontSource::Database;
    source.database = &database;
    source.filter = &filter;
    MatchingRunOutcome outcome = run.run(sample, source, host, rows);
    EXPECT_EQ(outcome.candidatesCompared, 2);
    // Nothing is unchecked yet, so the run does not report an active filter.
    EXPECT_FALSE(host.filterNotice);
    // The records' fonts go to the same workers as a folder's files.
    std::vector<MatchRow> threaded;
    // A run built with a job count of two must give rows equal in path and percentage to the
    // single run.
    EXPECT_EQ(MatchingRun(2).run(sample, source, host, threaded).candidatesCompared, 2);
    ASSERT_EQ(threaded.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::tie(threaded[i].path, threaded[i].percentage),
                  std::tie(rows[i].path, rows[i].percentage));

    // Unchecking the "cbroman" box drops the Roman record; filterActive is set from the filter by
    // hand, as the source does not derive it.
    filter.setChecked(*FontFilter::boxIndex("cbroman"), false);
    source.filterActive = filter.computeFilterActive();
    rows.clear();
    outcome = run.run(sample, source, host, rows);
    EXPECT_EQ(outcome.candidatesCompared, 1);
    EXPECT_TRUE(host.filterNotice);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().path, (folder / "DejaVuSans.ttf").string());
}

// Worker threads of a run: the same rows as one thread, a stop that keeps what was found and
// leaves no thread behind, and settings that follow the host's changes.
class ThreadedRunTest : public ::testing::Test {
protected:
    // Copies from three font folders give many real faces, and the copies in "again" give rows of
    // equal percentage whose order across threads is then tested.
    void SetUp() override {
        // Real fonts of several kinds, some twice so that equal percentages have to be ordered,
        // and a file whose face name cannot be read.
        for (const char* dir : {"truetype/dejavu", "truetype/liberation2", "opentype/urw-base35"})
            for (const auto& entry : fs::directory_iterator(fs::path("/usr/share/fonts") / dir))
                if (entry.path().extension() == ".ttf" || entry.path().extension() == ".otf")
                    fs::copy_file(entry.path(), folder / entry.path().filename());
        fs::create_directories(folder / "again");
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif.ttf", "LiberationSans-Regular.ttf"})
            fs::copy_file(folder / name, folder / "again" / name);
        fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "no_name_table.ttf",
                      folder / "no_name_table.ttf");
        host.settings.codepoint = U'R';
        host.settings.threshold = 50;
        source.kind = FontSource::Folders;
        source.folder = folder.string();
        source.includeSubfolders = true;
    }

    // Each call builds a new MatchingRun with the given number of jobs over the same sample,
    // source and host.
    std::vector<MatchRow> rowsOf(int jobs, MatchingRunOutcome* outcome = nullptr) {
        std::vector<MatchRow> found;
        const MatchingRunOutcome ran = MatchingRun(jobs).run(sample, source, host, found);
        if (outcome)
            *outcome = ran;
        return found;
    }

    // On Linux each entry of /proc/self/task is one thread of this process.
    static int threadsOfThisProcess() {
        return int(
            std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
    }

    TempFolder temp;
    const fs::path& folder = temp.path();
    FontRegistry registry;
    // Declared after registry because drawing the sample needs it.
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');
    MatchingRunSource source;
    RecordingHost host;
};

TEST_F(ThreadedRunTest, SeveralThreadsListTheSameRowsAsOne) {
    MatchingRunOutcome single, threaded;
    const std::vector<MatchRow> one = rowsOf(1, &single);
    ASSERT_GT(one.size(), 10u);
    // Finds two neighbouring rows of equal percentage; without one the equality checks below would
    // not test tie order.
    const auto tie = std::adjacent_find(
        one.begin(), one.end(), [](auto& a, auto& b) { return a.percentage == b.percentage; });
    ASSERT_NE(tie, one.end()) << "the folder must hold candidates of equal percentage";
    for (const MatchRow& row : one)
        EXPECT_NE(row.path, (folder / "no_name_table.ttf").string())
            << "nameless files are skipped";

    // Two and three jobs must both give the single thread's rows in the same order, field by
    // field.
    for (const int jobs : {2, 3}) {
        const std::vector<MatchRow> many = rowsOf(jobs, &threaded);
        EXPECT_EQ(threaded.candidatesCompared, single.candidatesCompared) << jobs;
        ASSERT_EQ(many.size(), one.size()) << jobs;
        for (std::size_t i = 0; i < one.size(); ++i)
            EXPECT_EQ(std::tie(many[i].faceName, many[i].percentage, many[i].path),
                      std::tie(one[i].faceName, one[i].percentage, one[i].path))
                << jobs << " threads, row " << i;
    }
}

TEST_F(ThreadedRunTest, StopKeepsTheRowsFoundAndLeavesNoThreadBehind) {
    // The unstopped run fixes the full row count that a stopped run must stay below.
    const std::size_t all = rowsOf(1).size();
    host.stopAfterTurns = 12;
    MatchingRunOutcome byOne, byTwo;
    const std::vector<MatchRow> one = rowsOf(1, &byOne);

    const int threadsBefore = threadsOfThisProcess();
    // The first stopped run left turns past the limit; without this reset the second run would be
    // stopped at once.
    host.turns = 0;
    host.rowsAdded = 0;
    const std::vector<MatchRow> two = rowsOf(2, &byTwo);
    // Equal thread counts before and after show every worker was joined by the time run returns.
    EXPECT_EQ(threadsOfThisProcess(), threadsBefore);

    // The candidates handed out before the stop are compared, however many threads there are.
    EXPECT_TRUE(byTwo.stopped);
    EXPECT_EQ(byTwo.candidatesCompared, byOne.candidatesCompared);
    EXPECT_GT(byTwo.candidatesCompared, 0);
    // Twelve yes answers from continueRun let at most twelve candidates through.
    EXPECT_LE(byTwo.candidatesCompared, 12);
    EXPECT_LT(two.size(), all);
    EXPECT_EQ(int(two.size()), host.rowsAdded);
    ASSERT_EQ(two.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(std::tie(two[i].path, two[i].percentage),
                  std::tie(one[i].path, one[i].percentage));
}

// Changes the character after a number of candidates, as a user typing into the Run page would.
class ChangingHost : public RecordingHost {
public:
    int changeAfterTurns = 0;
    // Never stops the run; from the call after changeAfterTurns on, the codepoint becomes a full
    // stop, e.g. with 3 the fourth call makes the change.
    bool continueRun() override {
        if (++turns > changeAfterTurns)
            settings.codepoint = U'.';
        return true;
    }
};

TEST_F(ThreadedRunTest, AChangeDuringTheRunReachesTheCandidatesThatFollow) {
    // Eight copies of the sample's own font: each matches as "R", none as a full stop.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int i = 0; i < 8; ++i)
        fs::copy_file(kDejaVu + "DejaVuSans.ttf", folder / ("copy" + std::to_string(i) + ".ttf"));
    for (const int jobs : {1, 2}) {
        ChangingHost changing;
        changing.settings.codepoint = U'R';
        // At 90 the sample's own font still matches its R but not a full stop.
        changing.settings.threshold = 90;
        changing.changeAfterTurns = 3;
        std::vector<MatchRow> found;
        const MatchingRunOutcome outcome = MatchingRun(jobs).run(sample, source, changing, found);
        EXPECT_EQ(outcome.candidatesCompared, 8) << jobs;
        // Three rows for one and two jobs alike: the change reaches the candidates that follow it,
        // whatever the thread count.
        EXPECT_EQ(found.size(), 3u) << jobs << " threads: the first three were handed out as R";
    }
}

// Listed under the name of the file before it, with that file's score, it would be a plainly
// wrong answer.
TEST_F(MatchingRunTest, AFileWhoseNameCannotBeReadIsSkipped) {
    TempFolder only;
    fs::copy_file(kDejaVu + std::string("DejaVuSans.ttf"), only / "a.ttf");
    // The same folder holds a good font and one whose face name cannot be read; only the first may
    // give a row.
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "no_name_table.ttf", only / "b.ttf");
    MatchingRunSource source = folderSource();
    source.folder = only.path().string();
    const MatchingRunOutcome outcome =
        run.run(drawnCharacter(registry, "DejaVu Sans", U'R'), source, host, rows);
    EXPECT_EQ(outcome.candidatesCompared, 1);
    ASSERT_EQ(rows.size(), 1u);
    // The row keeps the good file's path, not the nameless file's.
    EXPECT_EQ(rows.front().path, only.file("a.ttf"));
}

// Opening a FIFO waits for a writer: a run that reached one would hang for good.
TEST_F(MatchingRunTest, FifosAreSkippedAsFilesRecordsAndCompanions) {
    const fs::path type1 = fs::path(GLYPHSCOPE_FONT_FIXTURES) / "type1";
    fs::copy_file(type1 / "PFM" / "NimbusSans-Bold.pfm", folder / "more" / "NimbusSans-Bold.pfm");
    for (const fs::path& fifo :
         {folder / "trap.ttf", folder / "more" / "NimbusSans-Bold.PFB", folder / "pipe.otf"})
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
    // A link to a FIFO must be skipped like the FIFO itself.
    fs::create_symlink(folder / "pipe.otf", folder / "link.ttf");
    const Bitmap sample = drawnCharacter(registry, "DejaVu Sans", U'R');

    const MatchingRunOutcome walked = run.run(sample, folderSource(), host, rows);
    // The fifos, the link and broken.ttf add nothing to the four DejaVu files.
    EXPECT_EQ(walked.candidatesCompared, 4); // the four DejaVu files
    DatabaseFile database(folder / "CBase.DAT");
    // Only the last record names a readable font; the trap, the link and the .pfm whose companion
    // is a FIFO are all skipped.
    for (const fs::path& file :
         {folder / "trap.ttf", folder / "link.ttf", folder / "more" / "NimbusSans-Bold.pfm",
          folder / "DejaVuSans.ttf"})
        database.WriteNewCompRec({"", "Swiss", "Regular", file.string(), "3", "400"});
    MatchingRunSource source;
    source.kind = FontSource::Database;
    source.database = &database;
    rows.clear();
    const MatchingRunOutcome searched = run.run(sample, source, host, rows);
    EXPECT_EQ(searched.candidatesCompared, 1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().path, (folder / "DejaVuSans.ttf").string());
}

// A link to a font file is a candidate like the file. A link to a folder is followed in a tree
// walk, but no folder is walked twice: neither a link back up the tree nor a second link to a
// folder walked already makes the walk go round or list a file twice.
TEST_F(MatchingRunTest, LinksAreFollowedAndEveryFolderIsWalkedOnce) {
    const TempFolder outside;
    fs::copy_file(kDejaVu + "DejaVuSerif-Bold.ttf", outside.path() / "outside.ttf");
    // A link to a font is listed under its own path and read as DejaVu Sans.
    fs::create_symlink(folder / "DejaVuSans.ttf", folder / "more" / "linked.ttf");
    // A folder link with a font's extension is handled as a folder that was walked already.
    fs::create_symlink(folder, folder / "more" / "back.ttf");
    fs::create_symlink(folder / "more", folder / "more" / "self");
    fs::create_symlink(outside.path(), folder / "out");
    // Two links to the same outside folder, so its one file must be listed once.
    fs::create_symlink(outside.path(), folder / "more" / "out-again");
    fs::create_symlink(folder / "gone.ttf", folder / "dangling.ttf");
    // Two links pointing at each other, plus a dangling one, must list nothing and not loop.
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");

    std::vector<std::string> visited;
    int folders = 0;
    // The first callback runs once for each folder the walk meets, the second for each file it
    // lists.
    walkFontFolder(
        folder.string(), true, [&] { ++folders; },
        [&](const std::string& path) { visited.push_back(path); });
    std::sort(visited.begin(), visited.end());
    const std::vector<std::string> tree{
        (folder / "DejaVuSans.ttf").string(),
        (folder / "DejaVuSansMono.ttf").string(),
        (folder / "DejaVuSerif.ttf").string(),
        (folder / "broken.ttf").string(),
        (folder / "more" / "DejaVuSans-Bold.ttf").string(),
        (folder / "more" / "linked.ttf").string(),
    };
    // Six files of the tree, broken.ttf among them since the walk goes by extension, plus the
    // outside file once.
    ASSERT_EQ(visited.size(), tree.size() + 1) << "the outside folder's file, once";
    EXPECT_TRUE(std::includes(visited.begin(), visited.end(), tree.begin(), tree.end()));
    // After sorting, the outside file is last whether reached by "more/out-again" or "out", as
    // both sort after every other path.
    const std::string outsideFile = visited.back(); // ".../out/..." or ".../out-again/..."
    EXPECT_NE(outsideFile.find("/outside.ttf"), std::string::npos) << outsideFile;
    EXPECT_EQ(folders, 5) << "more, back.ttf, self, out, out-again: each met once";
    // The count follows links in the tree too, giving the same seven; without subfolders no link
    // is followed and four remain.
    EXPECT_EQ(GetNumberoffiles(folder.string(), true), 7);
    EXPECT_EQ(GetNumberoffiles(folder.string(), false), 4) << "no link is followed then";

    const MatchingRunOutcome outcome =
        run.run(drawnCharacter(registry, "DejaVu Sans", U'R'), folderSource(), host, rows);
    // Seven files listed, less broken.ttf, which does not load.
    EXPECT_EQ(outcome.candidatesCompared, 6);
    const auto linked = std::find_if(rows.begin(), rows.end(), [&](const MatchRow& row) {
        return row.path == (folder / "more" / "linked.ttf").string();
    });
    ASSERT_NE(linked, rows.end());
    EXPECT_EQ(linked->faceName, "DejaVu Sans");
}

TEST_F(MatchingRunTest, FoldersThatCannotBeReadAreNamed) {
    // A nested folder that is present while the gauge count walks the tree.
    fs::create_directories(folder / "vanishing" / "deeper");
    // Counted, then gone before the comparing walk lists it.
    host.onTurn = [&] {
        // Once the range is set, counting is over, so removing the folder here makes the comparing
        // walk fail to read it.
        if (host.range != -1)
            fs::remove_all(folder / "vanishing");
    };
    const MatchingRunOutcome outcome =
        run.run(drawnCharacter(registry, "DejaVu Sans", U'R'), folderSource(), host, rows);
    EXPECT_EQ(outcome.unreadableFolders.count, 1);
    EXPECT_EQ(outcome.unreadableFolders.names,
              std::vector<std::string>{(folder / "vanishing").string()});
    // The text joins the count and the folder names into one sentence.
    EXPECT_EQ(outcome.unreadableFolders.text(),
              "1 folder could not be read: " + (folder / "vanishing").string());
    EXPECT_EQ(outcome.candidatesCompared, 4);
}

// A tree of many folders is counted for the gauge before anything is compared: a stop asked
// for then ends the run there, before the count is done.
TEST_F(MatchingRunTest, AStopEndsTheCountOfATree) {
    // Fifty empty folders make the count long enough for ten turns to end inside it.
    for (int i = 0; i < 50; ++i)
        fs::create_directories(folder / "deep" / std::to_string(i));
    host.stopAfterTurns = 10;
    const MatchingRunOutcome outcome =
        run.run(drawnCharacter(registry, "DejaVu Sans", U'R'), folderSource(), host, rows);
    EXPECT_TRUE(outcome.stopped);
    // The count never finished, so no range was sent, and nothing was compared.
    EXPECT_EQ(host.range, -1) << "stopped while counting";
    EXPECT_EQ(outcome.candidatesCompared, 0);
}

TEST(MatchList, ThresholdPrunesByTheShownPercentageAndKeepsTheOrder) {
    const auto row = [](const char* name, double percentage) {
        // The fields are face name, percentage and path.
        return MatchRow{name, percentage, "p"};
    };
    // 79.996 is shown as "80.00": it is at the threshold, as the user reads it.
    std::vector<MatchRow> rows{row("a", 95), row("b", 79.99), row("c", 79.996), row("d", 60.5),
                               row("e", 80)};
    // Returns the number of rows removed: b at 79.99 and d at 60.5 go, while c at 79.996 reads as
    // 80.00 and stays.
    EXPECT_EQ(pruneBelowThreshold(rows, 80), 2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].faceName + rows[1].faceName + rows[2].faceName, "ace");
    // At 100 the remaining three all fall below and are removed.
    EXPECT_EQ(pruneBelowThreshold(rows, 100), 3);
    EXPECT_TRUE(rows.empty());
}

TEST(MatchList, TextsOfPercentagesAndElapsedTimes) {
    // Two decimals, with the separator passed as an optional second argument.
    EXPECT_EQ(formatPercentage(87.5), "87.50");
    EXPECT_EQ(formatPercentage(100.0, ','), "100,00");
    EXPECT_EQ(formatPercentage(shownPercentage(79.996)), formatPercentage(79.996));
    EXPECT_EQ(shownPercentage(79.996), 80.0);
    EXPECT_EQ(formatElapsed(0), "00:00:00.000");
    // 3723004 ms is 1 h 2 min 3 s 4 ms.
    EXPECT_EQ(formatElapsed(3723004), "01:02:03.004");
    EXPECT_EQ(formatElapsed((25LL * 3600 + 1) * 1000 + 7), "01:00:01.007"); // hours wrap at a day
}

} // namespace
