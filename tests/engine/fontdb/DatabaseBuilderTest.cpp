/*
 * Drives DatabaseBuilder, AddFontscompdatabase and rebuildDatabase against font files copied from
 * system and fixture folders into a temporary tree, with a Recorder standing in for the window as
 * both job control and view. Each test arranges files, builds or adds, then reads every record
 * back in stored order and checks names, types, paths, counts and progress texts. Stops are
 * injected through the Recorder's poll count, a crash through a forked child, and a full disk
 * through FileSizeLimit. The rebuildDatabase cases check that the old database survives an early
 * end byte for byte.
 */
#include "engine/fontdb/DatabaseBuilder.h"

#include "engine/fontdb/AddFonts.h"
#include "engine/fontdb/BuildMarker.h"
#include "engine/fontdb/DatabaseFile.h"
#include "platform/Error.h"
#include "platform/FontRegistry.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace glyphscope;
using glyphscope::testing::FileSizeLimit;
using glyphscope::testing::readFile;
using glyphscope::testing::TempFolder;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

namespace {

// These installed system fonts are copied into each test's own tree, so the test chooses file
// names and folder layout and never writes to the system folders.
const fs::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kSerifBold = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";
const fs::path kNimbusOtf = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
const fs::path kCourierFon = "/usr/share/wine/fonts/coure.fon";
// Comes from the GLYPHSCOPE_FONT_FIXTURES macro, so the fixture folder is fixed when the tests are
// compiled.
const fs::path kFixtures = GLYPHSCOPE_FONT_FIXTURES;

// Creates any missing parent folders first and overwrites an existing target, so a test may copy
// to the same path twice.
void copyFont(const fs::path& font, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(font, to, fs::copy_options::overwrite_existing);
}

// A window stand-in that records what the build shows and answers its questions. The stop is
// polled at every folder entry, so the polls count the entries.
class Recorder : public JobControl, public DatabaseBuildView {
public:
    // Returned unchanged by every settings() call, so a test sets its switches here before
    // building.
    DatabaseBuildSettings options;
    // Keeps only the latest text for each label, while fileNames keeps every file-name text in
    // order.
    std::map<ProgressLabel, std::string> labels;
    std::vector<std::string> fileNames;
    std::vector<std::string> addResults;
    std::vector<std::string> questions;
    std::function<void(int)> onEntry; // runs at the n-th entry (1-based)
    bool stop = false;
    bool answerYes = false; // a Yes takes the stop back, as the window's switch does
    // Mutable because stopRequested is const yet counts polls; a test that builds twice with
    // onEntry set resets it to 0 between the builds.
    mutable int entries = 0;

    DatabaseBuildSettings settings() const override { return options; }
    void showProgress(ProgressLabel label, const std::string& text) override {
        labels[label] = text;
        if (label == ProgressLabel::FileName)
            fileNames.push_back(text);
        // Runs after the text is stored, while the build is at that file; the marker tests read
        // the marker from here.
        if (onFileName && label == ProgressLabel::FileName)
            onFileName(text);
    }
    bool stopRequested() const override {
        // The count rises before onEntry sees it, and onEntry may set stop, so a stop set at entry
        // n is returned by that very poll.
        if (onEntry)
            onEntry(++entries);
        return stop;
    }
    // Records each question; a Yes clears stop so the build goes on, while a No leaves stop set.
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        if (answerYes)
            stop = false;
        return answerYes;
    }
    void showAddResult(const std::string& message) override { addResults.push_back(message); }

    std::function<void(const std::string&)> onFileName;
};

class DatabaseBuild : public ::testing::Test {
protected:
    // Reads records 0 to recordCount() - 1 in stored order, so comparing the result also checks
    // the order.
    std::vector<CompRecValues> records() const {
        std::vector<CompRecValues> all;
        for (int i = 0; i < database.recordCount(); ++i)
            all.push_back(database.read(i));
        return all;
    }
    std::vector<std::string> recordedPaths() const {
        std::vector<std::string> paths;
        for (const CompRecValues& record : records())
            paths.push_back(record.filePath);
        return paths;
    }
    BuildResult build(const std::vector<fs::path>& roots, int jobs = 1) {
        // A fresh builder for each call, sharing one database, registry and marker; the recorder
        // serves both as job control and as view, and jobs sets the number of threads.
        DatabaseBuilder builder(database, registry, recorder, recorder, marker, jobs);
        return builder.buildDatabase(roots);
    }
    AddResult add(const fs::path& folder) {
        // An add receives the folder as a string, which lets a test pass one with a trailing "/".
        return AddFontscompdatabase(database, registry, folder.string(), recorder, recorder);
    }

    TempFolder data;
    TempFolder fonts;
    fs::path marker = data / "lastreadeddatabasefile.log";
    // Opened once for the fixture; after a rebuild replaces the file, reopenIfReplaced is needed
    // before reads see the new records.
    DatabaseFile database{data / "CBase.DAT"};
    FontRegistry registry;
    Recorder recorder;
};

} // namespace

TEST_F(DatabaseBuild, RecordsEveryCandidateAndCountsEveryFile) {
    // A record from before the build; only the three new records remain afterwards, so a build
    // does not keep earlier records.
    database.WriteNewCompRec({"Old", "Swiss", "Regular", "/gone.ttf", "3", "400"});
    copyFont(kDejaVuSans, fonts / "a" / "DejaVuSans.ttf");
    copyFont(kSerifBold, fonts / "b" / "c" / "LiberationSerif-Bold.ttf");
    copyFont(kNimbusOtf, fonts / "NimbusSans-Regular.otf");
    copyFont(kCourierFon, fonts / "courier.FON"); // ".FON" is left out by default
    writeFile(fonts / "a" / "readme.txt", "text");
    writeFile(fonts / "b" / "notes.md", "text");
    writeFile(fonts / "image.png", "png");
    writeFile(fonts / "data.bin", "bin");

    // files counts all eight regular files, four fonts and four others, while only the three
    // recorded fonts count as records.
    const BuildResult result = build({fonts.path()});
    EXPECT_EQ(result.records, 3);
    EXPECT_EQ(result.files, 8);

    const auto all = records();
    ASSERT_EQ(all.size(), 3u);
    // Fields run name, family, style, path, type and weight; here the .otf file gets type 4 and
    // each .ttf type 3.
    const CompRecValues expected[] = {
        {"NimbusSans-Regular", "Dontcare", "Regular", (fonts / "NimbusSans-Regular.otf").string(),
         "4", "400"},
        {"DejaVu Sans", "Swiss", "Regular", (fonts / "a" / "DejaVuSans.ttf").string(), "3", "400"},
        {"Liberation Serif Bold", "Roman", "Bold",
         (fonts / "b" / "c" / "LiberationSerif-Bold.ttf").string(), "3", "700"},
    };
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], expected[i])
            << all[i].filePath << " " << all[i].fontName << " " << all[i].family << " "
            << all[i].style << " " << all[i].fontType << " " << all[i].weight;
    EXPECT_EQ(recorder.labels[ProgressLabel::ScanningDrive],
              "Scanning drive: " + fonts.path().string() + "  7");
    EXPECT_EQ(recorder.labels[ProgressLabel::RecordsCount], "Records count: 3");
    EXPECT_EQ(recorder.fileNames.front(), "File name: NimbusSans-Regular.otf");
}

TEST_F(DatabaseBuild, SettingsChooseKindsAndFonNeedsArchiveOnly) {
    copyFont(kCourierFon, fonts / "plain.FON");
    copyFont(kCourierFon, fonts / "readonly.FON");
    // Only owner and group read remain on readonly.FON; it stays out of the build, as does
    // .hidden.FON.
    fs::permissions(fonts / "readonly.FON", fs::perms::owner_read | fs::perms::group_read);
    copyFont(kCourierFon, fonts / ".hidden.FON");
    copyFont(kNimbusOtf, fonts / "sans.otf");
    // cbfon admits .FON files and cbotf off keeps sans.otf out, leaving plain.FON as the one
    // record.
    recorder.options.cbfon = true;
    recorder.options.cbotf = false;

    EXPECT_EQ(build({fonts.path()}).records, 1);
    const auto all = records();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].filePath, (fonts / "plain.FON").string());
    EXPECT_EQ(all[0].fontName, "Courier");
    EXPECT_EQ(all[0].fontType, "2");

    // An add takes every kind, but a ".FON" file only with archive alone.
    database.deletecompareDatabase();
    // The add ignores cbotf and so records sans.otf too, while readonly.FON and .hidden.FON stay
    // out.
    EXPECT_EQ(add(fonts.path()).added, 2);
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{(fonts / "plain.FON").string(),
                                                         (fonts / "sans.otf").string()}));
}

TEST_F(DatabaseBuild, CollectionsAndType1MetricsGetTheirNamesAndTypes) {
    copyFont(kFixtures / "twin.ttc", fonts / "twin.ttc");
    // The outline sits at the root and its metrics file in a PFM subfolder; the build records the
    // .pfm path with type 1 and the collection with type 7.
    copyFont(kFixtures / "type1" / "NimbusSans-Bold.PFB", fonts / "NimbusSans-Bold.PFB");
    copyFont(kFixtures / "type1" / "PFM" / "NimbusSans-Bold.pfm",
             fonts / "PFM" / "NimbusSans-Bold.pfm");
    build({fonts.path()});
    const auto built = records();
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].fontName, "Nimbus Sans");
    EXPECT_EQ(built[0].fontType, "1");
    EXPECT_EQ(built[0].filePath, (fonts / "PFM" / "NimbusSans-Bold.pfm").string());
    EXPECT_EQ(built[1].fontName, "GS Twin Sans");
    EXPECT_EQ(built[1].fontType, "7");

    database.deletecompareDatabase();
    add(fonts.path());
    const auto added = records();
    ASSERT_EQ(added.size(), 1u); // the ".PFM" sits in a subfolder, which an add leaves alone
    EXPECT_EQ(added[0].fontName, "GS Twin Sans");
    EXPECT_EQ(added[0].fontType, "7");
}

TEST_F(DatabaseBuild, UnloadableCandidateStillGetsARecordThatNeverPassesTheFilter) {
    writeFile(fonts / "broken.ttf", "not a font at all");
    build({fonts.path()});
    const auto all = records();
    ASSERT_EQ(all.size(), 1u);
    // The record still carries the path, with an empty name, family Dontcare, style Regular and 0
    // for type and weight.
    EXPECT_EQ(all[0], (CompRecValues{"", "Dontcare", "Regular", (fonts / "broken.ttf").string(),
                                     "0", "0"}));
}

TEST_F(DatabaseBuild, FolderLinksAreNotFollowed) {
    TempFolder outside;
    copyFont(kDejaVuSans, outside / "DejaVuSans.ttf");
    copyFont(kSerifBold, fonts / "real" / "serif.ttf");
    // Links to a folder outside, to a folder inside, and back to the root: following any of them
    // would record serif.ttf again or record the outside font.
    fs::create_directory_symlink(outside.path(), fonts / "link-outside");
    fs::create_directory_symlink(fonts / "real", fonts / "link-inside");
    fs::create_directory_symlink(fonts.path(), fonts / "real" / "loop");

    const BuildResult result = build({fonts.path()});
    EXPECT_EQ(recordedPaths(), std::vector<std::string>{(fonts / "real" / "serif.ttf").string()});
    // Links are not counted as files either, so only serif.ttf counts.
    EXPECT_EQ(result.files, 1);
}

TEST_F(DatabaseBuild, MarkerNamesTheCandidateWhileItIsExaminedAndIsGoneAfterwards) {
    copyFont(kDejaVuSans, fonts / "one.ttf");
    copyFont(kSerifBold, fonts / "two.ttf");
    // cberror turns marker writing on for this build.
    recorder.options.cberror = true;
    std::vector<std::string> seen;
    recorder.onFileName = [&](const std::string&) {
        // Called as each file name is shown, so the marker must already name that file; value()
        // throws if no marker exists at that moment.
        seen.push_back(recordedFontPath(readInterruptedBuildMarker(marker).value()));
    };
    build({fonts.path()});
    EXPECT_EQ(seen, (std::vector<std::string>{(fonts / "one.ttf").string(),
                                              (fonts / "two.ttf").string()}));
    // After a normal end the marker is deleted, yet both records were written.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(database.recordCount(), 2);

    recorder.options.cberror = false; // without logging no marker is written at all
    recorder.onFileName = [&](const std::string&) { EXPECT_FALSE(fs::exists(marker)); };
    build({fonts.path()});
}

TEST_F(DatabaseBuild, MarkerLeftByACrashNamesTheFontBeingExamined) {
    copyFont(kDejaVuSans, fonts / "fine.ttf");
    copyFont(kSerifBold, fonts / "killer.ttf");
    recorder.options.cberror = true;
    recorder.onFileName = [](const std::string& text) {
        if (text == "File name: killer.ttf")
            ::_exit(3); // the process dies inside the examination, as a broken font makes it
    };
    // The build runs in a forked child, so _exit(3) at killer.ttf ends only the child and the
    // parent can read the marker it left.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        build({fonts.path()});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 3 shows the child died at killer.ttf rather than finishing with 0.
    ASSERT_EQ(WEXITSTATUS(status), 3);

    const auto lines = readInterruptedBuildMarker(marker);
    ASSERT_TRUE(lines);
    EXPECT_EQ(recordedFontPath(*lines), (fonts / "killer.ttf").string());
}

TEST_F(DatabaseBuild, StopAnsweredYesSkipsTheEntryAtHand) {
    for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
        copyFont(kDejaVuSans, fonts / name);
    recorder.answerYes = true;
    // The second poll, at b.ttf, asks once; the Yes clears stop, b.ttf is skipped and c.ttf is
    // still recorded.
    recorder.onEntry = [&](int entry) { recorder.stop = entry == 2; };
    const BuildResult result = build({fonts.path()});
    EXPECT_EQ(recorder.questions, std::vector<std::string>{"Database is not complete.Continue?"});
    EXPECT_EQ(recordedPaths(),
              (std::vector<std::string>{(fonts / "a.ttf").string(), (fonts / "c.ttf").string()}));
    EXPECT_EQ(result.records, 2);
}

TEST_F(DatabaseBuild, StopAnsweredNoEndsEveryLevelWithoutSuccess) {
    copyFont(kDejaVuSans, fonts / "a.ttf");
    copyFont(kDejaVuSans, fonts / "deep" / "er" / "b.ttf");
    copyFont(kDejaVuSans, fonts / "deep" / "er" / "c.ttf");
    copyFont(kDejaVuSans, fonts / "z.ttf");
    recorder.onEntry = [&](int entry) { recorder.stop = entry == 5; }; // at deep/er/c.ttf
    // Polls go a.ttf, deep, er, b.ttf, c.ttf; the No at the fifth throws OperationAborted out of
    // both folders and the second root after a single question, keeping the two records written
    // before it.
    EXPECT_THROW(build({fonts.path(), fonts.path()}), OperationAborted);
    EXPECT_EQ(recorder.questions.size(), 1u);
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{(fonts / "a.ttf").string(),
                                                         (fonts / "deep/er/b.ttf").string()}));
}

TEST_F(DatabaseBuild, SeveralThreadsWriteTheSameRecordsAsOne) {
    // Every kind of file the build meets: fonts of each type, collections, Type 1 metrics with
    // their outlines, odd name tables, broken files, and folders in between.
    fs::copy(kFixtures, fonts / "fixtures", fs::copy_options::recursive);
    // Whole system font folders are copied to give the build well over 50 candidates.
    for (const char* dir : {"truetype/dejavu", "truetype/liberation2", "opentype/urw-base35"}) {
        fs::create_directories(fonts / dir);
        fs::copy(fs::path("/usr/share/fonts") / dir, fonts / dir, fs::copy_options::recursive);
    }
    writeFile(fonts / "broken.ttf", "not a font");
    // cbfon admits .FON files so that kind is examined too.
    recorder.options.cbfon = true;

    // One thread and three threads must give the same counts and the same records in the same
    // order.
    const BuildResult one = build({fonts.path()}, 1);
    const std::vector<CompRecValues> byOne = records();
    ASSERT_GT(byOne.size(), 50u);
    const BuildResult three = build({fonts.path()}, 3);
    EXPECT_EQ(three.records, one.records);
    EXPECT_EQ(three.files, one.files);
    EXPECT_EQ(records(), byOne);

    // A stop answered No keeps the records of every file examined before it, as one thread does.
    recorder.onEntry = [&](int entry) { recorder.stop = entry == 40; };
    // With stop at the 40th poll, both runs must keep exactly the same records; entries is reset
    // so the three-thread run stops at the same poll.
    EXPECT_THROW(build({fonts.path()}, 1), OperationAborted);
    const std::vector<CompRecValues> stoppedByOne = records();
    recorder.entries = 0;
    EXPECT_THROW(build({fonts.path()}, 3), OperationAborted);
    EXPECT_EQ(records(), stoppedByOne);
    EXPECT_LT(stoppedByOne.size(), byOne.size());
}

TEST_F(DatabaseBuild, AddTakesOnlyNewFontsOfOneFolder) {
    copyFont(kDejaVuSans, fonts / "DejaVuSans.ttf");
    copyFont(kSerifBold, fonts / "serif.ttf");
    // nested.otf sits in a subfolder, which an add does not scan, so two fonts are found.
    copyFont(kNimbusOtf, fonts / "sub" / "nested.otf");
    writeFile(fonts / "notes.txt", "x");

    AddResult result = add(fonts.path());
    EXPECT_EQ(result.found, 2);
    EXPECT_EQ(result.added, 2);
    const auto all = records();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].fontName, "DejaVu Sans");
    EXPECT_EQ(all[0].filePath, (fonts / "DejaVuSans.ttf").string());
    EXPECT_EQ(recorder.labels[ProgressLabel::RecordsCount], "Records count: 2");

    // Same folder again, given with a trailing "/" and with a file renamed in case only.
    fs::rename(fonts / "DejaVuSans.ttf", fonts / "DEJAVUSANS.TTF");
    // With a trailing "/" and DejaVuSans.ttf renamed in case only, nothing is added: the stored
    // paths still match despite the case and the trailing slash.
    result = add(fonts.path().string() + "/");
    EXPECT_EQ(result.added, 0);
    copyFont(kDejaVuSans, fonts / "third.ttf");
    add(fonts.path());
    EXPECT_EQ(database.recordCount(), 3);
    // The new font is appended after the two records already stored.
    EXPECT_EQ(database.read(2).filePath, (fonts / "third.ttf").string());

    TempFolder empty;
    writeFile(empty / "readme.txt", "x");
    add(empty.path());
    // One message per add in call order; the folder with only readme.txt gives the no-fonts text.
    EXPECT_EQ(recorder.addResults,
              (std::vector<std::string>{
                  "2 new fonts add in database!",
                  "All font files from selected folder are already included in database!",
                  "1 new fonts add in database!", "No font files found in selected folder!"}));
}

TEST_F(DatabaseBuild, AStoppedAddKeepsAndTellsWhatItAdded) {
    for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
        copyFont(kDejaVuSans, fonts / name);
    // The stop at b.ttf ends the add without a question; a.ttf stays recorded and is reported.
    recorder.onEntry = [&](int entry) { recorder.stop = entry == 2; };
    const AddResult result = add(fonts.path());
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(recorder.questions.empty()); // an add ends without asking
    EXPECT_EQ(recordedPaths(), std::vector<std::string>{fonts.file("a.ttf")});
    EXPECT_EQ(recorder.addResults, std::vector<std::string>{"1 new fonts add in database!"});
}

TEST_F(DatabaseBuild, AddOnAFullDiskReportsTheRecordsTrulyWrittenAndKeepsThemWhole) {
    for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
        copyFont(kDejaVuSans, fonts / name);
    try {
        // Writes past one record plus 100 bytes fail; the add throws an Io error carrying the
        // EFBIG message text.
        const FileSizeLimit full(TCompRec::kSize + 100); // room for one record and a part
        add(fonts.path());
        FAIL() << "the failed write went unreported";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Io);
        EXPECT_NE(std::string(error.what()).find(std::strerror(EFBIG)), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(recorder.addResults, std::vector<std::string>{"1 new fonts add in database!"});
    EXPECT_EQ(recorder.labels[ProgressLabel::RecordsCount], "Records count: 1");
    // The partial second record is gone: the file holds exactly one record.
    EXPECT_EQ(fs::file_size(data / "CBase.DAT"), TCompRec::kSize);
}

// A build that found no font says so and names what it could not read.
TEST(EmptyBuild, SaysWhyTheDatabaseWasKept) {
    EXPECT_EQ(emptyBuildMessage({}, false),
              "No drive or folder was chosen to scan: the database was left as it was.");
    BuildResult unreadable;
    // Twelve unreadable folders: the message lists the first ten and counts the other 2.
    for (int i = 0; i < 12; ++i)
        unreadable.unreadableFolders.note("/f" + std::to_string(i));
    EXPECT_EQ(emptyBuildMessage(unreadable, true),
              "No font file was found: the database was left as it was.\n12 folders could not be "
              "read: /f0, /f1, /f2, /f3, /f4, /f5, /f6, /f7, /f8, /f9 and 2 more");
}

// A build killed outright leaves its new database behind; the next build removes such files,
// but never the one a build still running holds.
TEST_F(DatabaseBuild, NewDatabasesOfDeadBuildsAreRemovedAndARunningOnesKept) {
    copyFont(kDejaVuSans, fonts / "a.ttf");
    // These two names differ from the third only in their suffix; the rebuild must remove the
    // abandoned one, keep the one locked below and leave the third alone.
    const fs::path abandoned = data / "CBase.DAT.new-Ab12Cd";
    const fs::path running = data / "CBase.DAT.new-Ef34Gh";
    const fs::path unrelated = data / "CBase.DAT.new-kept-by-the-user";
    for (const fs::path& file : {abandoned, running, unrelated})
        writeFile(file, std::string(TCompRec::kSize, 'x'));
    // An exclusive flock on running stands for a build still using it; the rebuild must leave a
    // locked file in place.
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    rebuildDatabase(data / "CBase.DAT", registry, recorder, recorder, marker, {fonts.path()});
    ::close(held);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(unrelated));
}

// The old database must survive every way a build can end early, byte for byte.
TEST_F(DatabaseBuild, ABuildThatDoesNotEndNormallyKeepsTheOldDatabase) {
    database.WriteNewCompRec({"Old", "Swiss", "Regular", "/old/one.ttf", "3", "400"});
    database.WriteNewCompRec({"Older", "Roman", "Bold", "/old/two.ttf", "3", "700"});
    const std::string before = readFile(data / "CBase.DAT");
    for (const char* name : {"a.ttf", "b.ttf", "c.ttf"})
        copyFont(kDejaVuSans, fonts / name);

    struct Case {
        const char* what;
        std::vector<fs::path> roots;
        std::function<void()> setUp;
        ErrorKind expected;
    };
    // Empty until the disk case sets it; reset after each case lifts the limit again.
    std::optional<FileSizeLimit> full;
    const Case cases[] = {
        {"a root that does not exist",
         {fonts.path(), fonts / "fontz"},
         [] {},
         ErrorKind::InvalidArgument},
        {"a root that is a file", {fonts / "a.ttf"}, [] {}, ErrorKind::InvalidArgument},
        // A build that finds nothing would leave an empty database: no drive was ticked, or
        // the folders hold no font.
        {"no root at all", {}, [] {}, ErrorKind::InvalidArgument},
        {"a folder without fonts",
         {fonts / "empty"},
         [&] { fs::create_directory(fonts / "empty"); },
         ErrorKind::InvalidArgument},
        {"stopped and answered No",
         {fonts.path()},
         [&] { recorder.onEntry = [&](int entry) { recorder.stop = entry == 2; }; },
         ErrorKind::Aborted},
        {"the disk fills half-way",
         {fonts.path()},
         [&] { full.emplace(TCompRec::kSize + 100); },
         ErrorKind::Io},
    };
    // Each case runs its setup, rebuilds, and must throw an Error of its expected kind.
    for (const Case& c : cases) {
        c.setUp();
        try {
            rebuildDatabase(data / "CBase.DAT", registry, recorder, recorder, marker, c.roots);
            ADD_FAILURE() << c.what << ": the build ended normally";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), c.expected) << c.what << ": " << error.what();
        }
        // Clears the limit and any stop so one case's setup does not reach the next.
        full.reset();
        recorder.onEntry = nullptr;
        recorder.stop = false;
        // The database file must equal the bytes read before any case ran.
        EXPECT_EQ(readFile(data / "CBase.DAT"), before) << c.what;
        // Exactly one entry, the database itself, must remain in the data folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), fs::directory_iterator()), 1)
            << c.what << ": the unfinished new database was left behind";
    }

    const BuildResult result =
        rebuildDatabase(data / "CBase.DAT", registry, recorder, recorder, marker, {fonts.path()});
    EXPECT_EQ(result.records, 3);
    // The database opened by the fixture sees the replaced file only after reopenIfReplaced, which
    // returns true here.
    EXPECT_TRUE(database.reopenIfReplaced());
    EXPECT_EQ(recordedPaths(), (std::vector<std::string>{fonts.file("a.ttf"), fonts.file("b.ttf"),
                                                         fonts.file("c.ttf")}));
}

TEST_F(DatabaseBuild, UnreadableFoldersAndOverLongPathsAreCountedNotStored) {
    copyFont(kDejaVuSans, fonts / "a" / "kept.ttf");
    copyFont(kDejaVuSans, fonts / "b" / "vanishing.ttf");
    // Folder names of 120 and 100 characters push the path past the capacity of a record's path
    // field.
    const fs::path deep = fonts / std::string(120, 'x') / std::string(100, 'y');
    copyFont(kDejaVuSans, deep / "long.ttf");
    ASSERT_GT((deep / "long.ttf").string().size(), TCompRec::kFilePath.capacity);
    // At the first poll folder b is removed, so the build fails to read it and counts it as
    // unreadable.
    recorder.onEntry = [&](int entry) {
        if (entry == 1)
            fs::remove_all(fonts / "b"); // listed already, gone before it is read
    };

    const BuildResult result = build({fonts.path()});
    EXPECT_EQ(result.records, 1);
    EXPECT_EQ(result.unreadableFolders.count, 1);
    EXPECT_EQ(result.refusedPaths, 1);
    EXPECT_EQ(recordedPaths(), std::vector<std::string>{(fonts / "a" / "kept.ttf").string()});
    // Two files examined, kept.ttf and long.ttf, but one record: the over-long path counts as
    // refused and is never stored.
    EXPECT_EQ(buildResultMessage(result),
              "Database created successfully!\nRecords count: 1\nFiles examined: 2\n"
              "1 folder could not be read: " +
                  (fonts / "b").string() +
                  "\n"
                  "1 font files were left out: their paths are longer than 200 bytes");

    // An add refuses the path every time rather than storing a cut one it can never find.
    for (int time = 0; time < 2; ++time) {
        // The second add refuses the path again, so nothing of it was stored the first time.
        const AddResult added = add(deep);
        EXPECT_EQ(added.added, 0);
        EXPECT_EQ(added.refused, 1);
    }
    EXPECT_EQ(database.recordCount(), 1);
    EXPECT_EQ(recorder.addResults.back(),
              "0 new fonts add in database!\n"
              "1 font files were left out: their paths are longer than 200 bytes");
}
