/*
 * Exercises the font copy job: planFontCopy turns a list of font paths and a destination folder
 * into a plan, and runFontCopy carries it out under one choice for existing targets and one for
 * failures. It asks a FontCopyQuestions object whenever either choice is Ask, reports each font's
 * position to a JobControl and polls that JobControl for a stop. A single Answers object plays
 * both roles, so each test sets its answers, runs the job, then checks the returned
 * FontCopyReport, the questions and positions recorded, and the file names left in the
 * destination.
 */
#include "engine/preview/FontCopyJob.h"

#include "platform/TestFonts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;
using testing::namesIn;
using testing::readFile;
using testing::TempFolder;

// Answers as told, records what it was asked and stops when told.
class Answers : public FontCopyQuestions, public JobControl {
public:
    // Given as the answer to every replace question; false keeps the existing file.
    bool replace = false;
    bool goOn = true;
    // Position at or after which a stop is requested; SIZE_MAX is out of reach of these short
    // lists, so by default the job runs to the end.
    std::size_t stopAfter = SIZE_MAX;
    std::vector<std::string> askedToReplace, failures;
    std::vector<std::size_t> done;

    bool replaceExisting(const FontCopyFile& file) override {
        askedToReplace.push_back(file.target.filename().string());
        return replace;
    }
    bool goOnAfterFailure(const FontCopyFile& file, const std::string& error) override {
        EXPECT_FALSE(error.empty());
        failures.push_back(file.source.filename().string());
        return goOn;
    }
    void progressPosition(long long index) override { done.push_back(std::size_t(index)); }
    // False until a position has been reported, so a stop is only seen after a font; with
    // stopAfter 1 it turns true once positions 0 and 1 have come in.
    bool stopRequested() const override { return !done.empty() && done.back() >= stopAfter; }
};

// Metrics in a PFM subfolder whose PFB outlines sit in the folder above; the copy is expected to
// bring both.
const std::string kPfm = testfonts::fixture("type1/PFM/NimbusSans-Bold.pfm");
const std::vector<std::string> kThreeFonts = {testfonts::kDejaVuSans, kPfm,
                                              testfonts::kDejaVuSerif};

TEST(FontCopyJob, TypeOneMetricsBringTheirOutlines) {
    TempFolder destination;
    Answers answers;
    const FontCopyReport report =
        runFontCopy(planFontCopy(kThreeFonts, destination.path()), ExistingTargets::Ask,
                    CopyFailures::Ask, answers, answers);
    EXPECT_EQ(report.fontsCopied, 3u);
    // Three fonts but four files: the PFM brings its PFB, which keeps the name it has in the
    // source folder.
    EXPECT_EQ(report.filesCopied, 4u);
    EXPECT_FALSE(report.stopped);
    EXPECT_EQ(answers.done, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(namesIn(destination.path()),
              (std::vector<std::string>{"DejaVuSans.ttf", "DejaVuSerif.ttf", "NimbusSans-Bold.PFB",
                                        "NimbusSans-Bold.pfm"}));
    EXPECT_EQ(readFile(destination / "NimbusSans-Bold.PFB"),
              readFile(testfonts::fixture("type1/NimbusSans-Bold.PFB")));
    EXPECT_EQ(readFile(destination / "DejaVuSans.ttf"), readFile(testfonts::kDejaVuSans));
}

TEST(FontCopyJob, ExistingFilesAreReplacedOnlyWhenTheUserSaysSo) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        TempFolder destination;
        testing::writeFile(destination / "DejaVuSerif.ttf", "mine");
        Answers answers;
        answers.replace = replace;
        const FontCopyReport report =
            runFontCopy(planFontCopy(kThreeFonts, destination.path()), ExistingTargets::Ask,
                        CopyFailures::Ask, answers, answers);
        // Only the one file already in the destination is asked about, whatever the answer.
        EXPECT_EQ(answers.askedToReplace, std::vector<std::string>{"DejaVuSerif.ttf"});
        EXPECT_EQ(report.fontsCopied, replace ? 3u : 2u);
        // Refusing counts the font as kept rather than copied.
        EXPECT_EQ(report.kept, replace ? 0u : 1u);
        EXPECT_EQ(readFile(destination / "DejaVuSerif.ttf") == "mine", !replace);
        EXPECT_EQ(namesIn(destination.path()).size(), 4u); // no temporary file left
    }

    // The match list's copy keeps existing files without asking.
    TempFolder destination;
    testing::writeFile(destination / "DejaVuSans.ttf", "mine");
    Answers answers;
    answers.replace = true;
    const FontCopyReport report =
        runFontCopy(planFontCopy(kThreeFonts, destination.path()), ExistingTargets::Keep,
                    CopyFailures::Skip, answers, answers);
    EXPECT_TRUE(answers.askedToReplace.empty());
    EXPECT_EQ(readFile(destination / "DejaVuSans.ttf"), "mine");
    // Four files minus the kept one, and Keep never asks, even though replace is true.
    EXPECT_EQ(report.filesCopied, 3u);
}

TEST(FontCopyJob, FailuresAskWhetherToGoOnAndLeaveNoFileBehind) {
    TempFolder destination;
    TempFolder sources;
    fs::create_directory(sources / "folder.ttf"); // cannot be read as a file
    const std::vector<std::string> rows = {sources.file("folder.ttf"), sources.file("gone.ttf"),
                                           testfonts::kDejaVuSans};
    Answers goOn;
    FontCopyReport report = runFontCopy(planFontCopy(rows, destination.path()),
                                        ExistingTargets::Ask, CopyFailures::Ask, goOn, goOn);
    // With goOn true each failure is asked about in row order, and the readable font still
    // arrives.
    EXPECT_EQ(goOn.failures, (std::vector<std::string>{"folder.ttf", "gone.ttf"}));
    EXPECT_EQ(report.failed, 2u);
    EXPECT_EQ(namesIn(destination.path()), std::vector<std::string>{"DejaVuSans.ttf"});

    TempFolder second;
    Answers cancel;
    // Refusing to go on after the first failure stops the job before the later, readable font, so
    // nothing is written and only one failure is asked about.
    cancel.goOn = false;
    report = runFontCopy(planFontCopy(rows, second.path()), ExistingTargets::Ask, CopyFailures::Ask,
                         cancel, cancel);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(cancel.failures.size(), 1u);
    EXPECT_TRUE(namesIn(second.path()).empty());
}

TEST(FontCopyJob, AbortStopsAfterTheCurrentFontAndItsOutlines) {
    TempFolder destination;
    Answers answers;
    // Stops once the PFM at position 1 is reported: that font and its outlines are copied whole,
    // and DejaVuSerif never is.
    answers.stopAfter = 1;
    const FontCopyReport report =
        runFontCopy(planFontCopy(kThreeFonts, destination.path()), ExistingTargets::Ask,
                    CopyFailures::Ask, answers, answers);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.filesCopied, 3u);
    EXPECT_EQ(
        namesIn(destination.path()),
        (std::vector<std::string>{"DejaVuSans.ttf", "NimbusSans-Bold.PFB", "NimbusSans-Bold.pfm"}));
}

} // namespace
} // namespace glyphscope
