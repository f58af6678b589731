// glyphscope-cli crop, run as a separate process on real files.

#include "ImagingTestSupport.h"
#include "engine/imaging/ImageLoader.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace glyphscope::testing;

// The example picture is cropped into a "chars" folder inside a scratch folder. --to-black first
// turns every pixel that is not pure white into ink.
TEST(CropCommand, CutsTheExamplePictureIntoNumberedCharacterFiles) {
    TempFolder scratch;
    const std::string example = std::string(GLYPHSCOPE_EXAMPLES) + "/glyphscope.png";
    const CliRun run =
        runCli("crop " + quoted(example) + " " + quoted(scratch.file("chars")) + " --to-black");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // One line per file: name, width and height, and each file holds exactly that picture.
    std::istringstream lines(run.output);
    std::string name;
    int width = 0;
    int height = 0;
    int count = 0;
    // Each output line is a file name, a width and a height; the loop ends at the first line that
    // does not parse as those three.
    while (lines >> name >> width >> height) {
        ++count;
        char expected[32];
        // Names carry a three-digit, zero-padded count starting at 001.
        std::snprintf(expected, sizeof expected, "imgmod_%03d.BMP", count);
        EXPECT_EQ(name, expected);
        const glyphscope::Bitmap file =
            glyphscope::LoadImageAsBitmap(scratch.file("chars/" + name));
        EXPECT_EQ(file.width(), width) << name;
        EXPECT_EQ(file.height(), height) << name;
    }
    // "Glyphscope": ten letters, none sharing a column with its neighbour after "To Black".
    EXPECT_EQ(count, 10) << run.output;
}

TEST(CropCommand, RefusesMissingImagesAndBadArguments) {
    TempFolder scratch;
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // A missing input exits with 1 and names the path; a wrong argument count or an unknown option
    // exits with 2.
    const Case cases[] = {
        {"crop " + quoted(scratch.file("absent.png")) + " " + quoted(scratch.file("out")), 1,
         scratch.file("absent.png") + ": no such file"},
        {"crop " + quoted(scratch.file("absent.png")), 2, "usage"},
        {"crop a.png out extra", 2, "usage"},
        {"crop a.png out --to-white", 2, "not expected: --to-white"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The first case names "out" as its target, so a missing input is found before the output
    // folder is made.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out"));
}
