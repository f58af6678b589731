// glyphscope-cli identify end to end: a picture of a word set by the test in a known font must
// name that font first, and every way the input can be wrong gets its own exit code.

#include "engine/imaging/Bitmap.h"
#include "engine/imaging/BmpWriter.h"
#include "platform/FontRegistry.h"
#include "platform/TextRenderer.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"
#include "support/UnlistableFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace glyphscope;
using namespace glyphscope::testing;
namespace fs = std::filesystem;

namespace {

// "glyphscope-cli identify <arguments>".
CliRun identify(const std::string& arguments) {
    return runCli("identify " + arguments);
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class IdentifyCli : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "fonts");
        for (const char* file :
             {"truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSerif.ttf",
              "truetype/liberation2/LiberationSerif-Regular.ttf",
              "truetype/liberation2/LiberationSans-Regular.ttf"})
            fs::copy_file(fs::path("/usr/share/fonts") / file,
                          folder / "fonts" / fs::path(file).filename());
    }

    // A word set in the face of the copied font files, black on white, saved as a picture a user
    // might open. The copies are loaded privately, so that the picture comes from exactly the
    // files searched, whatever else is installed under the same name.
    // splitInTwo paints a white gap down the middle of the ink, as a stencil letter has.
    std::string pictureOf(const std::string& face, const std::u32string& word, double points = 40,
                          bool splitInTwo = false) {
        FontRegistry registry;
        for (const auto& entry : fs::recursive_directory_iterator(folder / "fonts"))
            if (entry.is_regular_file())
                registry.add(entry.path().string());
        TextRenderer text(registry);
        Bitmap picture(400, 120);
        const LogicalFont font{face, pixelHeightForPoints(points), false, false};
        text.draw(picture.view(), 20, 20, font, word);
        if (splitInTwo) {
            const int middle = 20 + text.extent(font, word).width / 2;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = middle - 2; x <= middle + 2; ++x)
                    picture.setPixel(x, y, kWhite);
        }
        const fs::path path = folder / "word.bmp";
        saveBmp(picture, path);
        return path.string();
    }

    TempFolder temp;
    const fs::path& folder = temp.path();
};

TEST_F(IdentifyCli, NamesTheFontThePictureWasSetIn) {
    const std::string picture = pictureOf("Liberation Serif", U"Hamburg");
    // The first character cut, the "H", is the default pick, as "Crop Chars" selects it;
    // --pick 7 takes the "g".
    for (const std::string& choice : {std::string("--char H"), std::string("--char g --pick 7")}) {
        const CliRun outcome =
            identify(picture + " " + choice + " --clean none --refine off --fonts " +
                     (folder / "fonts").string());
        ASSERT_EQ(outcome.exitCode, 0) << choice << outcome.output;
        EXPECT_EQ(firstLine(outcome.output),
                  "Liberation Serif\t100.00\t" +
                      (folder / "fonts" / "LiberationSerif-Regular.ttf").string())
            << choice;
    }
    const CliRun json =
        identify(picture + " --char H --top 1 --format json --clean none --refine off --fonts " +
                 (folder / "fonts").string());
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_NE(json.output.find("\"face\": \"Liberation Serif\", \"percentage\": 100.00"),
              std::string::npos)
        << json.output;
}

// Without a character or a text the picture's text is read and searched as if given with
// --text: the same rows, and the JSON says what was read and where each letter lies.
TEST_F(IdentifyCli, AToldLetterInPiecesIsSearchedWhole) {
    // Told it is one "H", the fonts find all its ink a better "H" than its left half.
    const std::string picture = pictureOf("Liberation Serif", U"H", 60, true);
    const CliRun outcome = identify(picture + " --char H --clean none --format json --fonts " +
                                    (folder / "fonts").string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const nlohmann::json found = nlohmann::json::parse(outcome.output);
    ASSERT_EQ(found["characters"].size(), 1u);
    const int boxWidth = found["characters"][0]["box"][2];
    const int boxHeight = found["characters"][0]["box"][3];
    EXPECT_GT(boxWidth, boxHeight / 2); // both halves, not a stem with half the bar
    EXPECT_EQ(found["rows"][0]["path"],
              (folder / "fonts" / "LiberationSerif-Regular.ttf").string());
}

TEST_F(IdentifyCli, ReadsTheTextWhenNoneIsGiven) {
    const std::string picture = pictureOf("Liberation Serif", U"Rag");
    const std::string arguments =
        picture + " --format json --top 5 --fonts " + quoted((folder / "fonts").string());
    const CliRun read = runCliApart("identify " + arguments);
    ASSERT_EQ(read.exitCode, 0) << read.errors;
    const auto found = nlohmann::json::parse(read.output);
    EXPECT_EQ(found["text"], "Rag");
    EXPECT_EQ(found["read"], true);
    ASSERT_EQ(found["characters"].size(), 3u) << found.dump();
    int right = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& character = found["characters"][i];
        EXPECT_EQ(character["text"], std::string(1, "Rag"[i]));
        EXPECT_EQ(character["disagrees"], false);
        const int left = character["box"][0];
        EXPECT_GE(left, right) << "characters overlap or are out of order: " << found.dump();
        right = left + int(character["box"][2]);
    }
    ASSERT_FALSE(found["rows"].empty());
    EXPECT_EQ(found["rows"][0]["face"], "Liberation Serif");
    EXPECT_EQ(found["rows"][0]["family"], "Liberation Serif");
    EXPECT_EQ(found["rows"][0]["scores"].size(), 3u);
    // The answer names the family, sure of it: no other family draws these letters alike.
    ASSERT_FALSE(found["families"].empty());
    EXPECT_EQ(found["families"][0]["family"], "Liberation Serif");
    EXPECT_EQ(found["families"][0]["faces"][0], "Liberation Serif");
    EXPECT_EQ(found["sure"], true) << found.dump();
    EXPECT_EQ(found["answer"].get<std::string>().rfind("Liberation Serif (", 0), 0u);

    const auto told =
        nlohmann::json::parse(runCliApart("identify " + arguments + " --text Rag").output);
    EXPECT_EQ(told["read"], false);
    EXPECT_EQ(told["characters"], found["characters"]);
    EXPECT_EQ(told["rows"], found["rows"]);
    EXPECT_EQ(told["families"], found["families"]);
}

// Without the reader's language data nothing is read: the command says why and how to go on
// (give the text), with an exit code of its own.
TEST_F(IdentifyCli, WithoutTheReaderTheTextMustBeGiven) {
    TempFolder noData;
    const std::string picture = pictureOf("DejaVu Sans", U"Rag");
    const CliRun run = runShell("TESSDATA_PREFIX=" + quoted(noData.path().string()) + " " +
                                quoted(GLYPHSCOPE_CLI) + " identify " + picture + " --fonts " +
                                quoted((folder / "fonts").string()) + " 2>&1 >/dev/null");
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_NE(run.output.find("eng.traineddata"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--text"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Tesseract"), std::string::npos) << run.output;
}

TEST_F(IdentifyCli, TextRanksTheFontsByEveryCharacter) {
    // Anti-aliased lettering, cleaned by default; the refined list ranks by all three letters.
    const std::string picture = pictureOf("DejaVu Serif", U"Rag");
    const std::string fonts = " --fonts " + (folder / "fonts").string();
    const CliRun outcome = identify(picture + " --text Rag" + fonts);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    const std::string first = firstLine(outcome.output);
    EXPECT_EQ(first.substr(0, first.find('\t')), "DejaVu Serif") << outcome.output;
    EXPECT_NE(first.find((folder / "fonts" / "DejaVuSerif.ttf").string() + "\t"), std::string::npos)
        << first;

    // The picture holds three characters: a text of four is not paired with them. The fonts
    // are ranked by the whole word instead, and standard error says so.
    const CliRun fewer = runCliApart("identify " + picture + " --text Rags" + fonts);
    EXPECT_EQ(fewer.exitCode, 0) << fewer.errors;
    EXPECT_NE(fewer.errors.find("cut into 3 characters but --text has 4"), std::string::npos)
        << fewer.errors;
    EXPECT_EQ(std::count(fewer.output.begin(), fewer.output.end(), '\n'), 4) << fewer.output;
    EXPECT_EQ(identify(picture + " --text Rag --char R" + fonts).exitCode, 2);
}

// Letters that overlap cannot be cut one from another: the word is searched as a whole, each
// font setting the text with its own advances. GS Tight Serif draws DejaVu Serif's glyphs on
// shorter advances, so that only the spacing tells the two apart, and both are searched.
TEST_F(IdentifyCli, AWordWhoseLettersOverlapIsSearchedWhole) {
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "tightserif.ttf",
                  folder / "fonts" / "tightserif.ttf");
    const std::string fonts = " --fonts " + (folder / "fonts").string();
    const CliRun outcome =
        runCliApart("identify " + pictureOf("GS Tight Serif", U"Rag") + " --text Rag" + fonts);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_NE(outcome.errors.find("but --text has 3"), std::string::npos) << outcome.errors;
    const std::string first = firstLine(outcome.output);
    EXPECT_EQ(first.substr(0, first.find('\t')), "GS Tight Serif") << outcome.output;
}

// GS Tight Serif has DejaVu Serif's very glyphs: cut into its letters, a word of either scores
// the same for both letter by letter, and only the word, set with each face's advances, tells
// the one it was set in.
TEST_F(IdentifyCli, TheSpacingOfTheWordTellsFacesOfTheSameLettersApart) {
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "tightserif.ttf",
                  folder / "fonts" / "tightserif.ttf");
    const CliRun outcome =
        runCliApart("identify " + pictureOf("DejaVu Serif", U"Rag") +
                    " --text Rag --top 2 --fonts " + (folder / "fonts").string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "");
    // Face, percentage, path, refined score.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& cells = rows.emplace_back();
        std::istringstream columns(line);
        for (std::string cell; std::getline(columns, cell, '\t');)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), 4u) << line;
    }
    ASSERT_EQ(rows.size(), 2u) << outcome.output;
    EXPECT_EQ(rows[0][0], "DejaVu Serif");
    EXPECT_EQ(rows[1][0], "GS Tight Serif");
    EXPECT_GT(std::stod(rows[0][3]), std::stod(rows[1][3]) + 1) << outcome.output;
}

TEST_F(IdentifyCli, ASmallSampleTheWidthTestRejectsIsStillRefinedFirst) {
    // At 18 points these letters come out a pixel or two narrower or wider than their own font
    // draws them at the sample's height: the pixel count's width test gives that font 0 %, so it
    // was never a row to re-score. The refined run keeps every candidate and finds it.
    const std::string fonts = " --fonts " + (folder / "fonts").string();
    const struct {
        const char* face;
        const char* file;
        char character;
    } cases[] = {
        {"Liberation Serif", "LiberationSerif-Regular.ttf", 'a'},
        {"Liberation Sans", "LiberationSans-Regular.ttf", 'g'},
    };
    for (const auto& c : cases) {
        const std::string picture = pictureOf(c.face, std::u32string(1, char32_t(c.character)), 18);
        const std::string arguments = picture + " --char " + c.character + fonts;
        const std::string path = (folder / "fonts" / c.file).string();
        const CliRun plain = identify(arguments + " --refine off --threshold 50");
        ASSERT_EQ(plain.exitCode, 0) << c.face;
        EXPECT_EQ(plain.output.find(path), std::string::npos) << c.face << plain.output;

        const CliRun refined = identify(arguments);
        ASSERT_EQ(refined.exitCode, 0) << c.face;
        // The percentage column stays the pixel count's.
        EXPECT_EQ(firstLine(refined.output).substr(0, firstLine(refined.output).rfind('\t')),
                  std::string(c.face) + "\t0.00\t" + path)
            << refined.output;
    }
}

// A hard link and a copy of the font searched add nothing but its paths: the face's row takes
// them as further columns (JSON: "paths"), and every other row is printed as it was.
TEST_F(IdentifyCli, AFaceFoundAtSeveralPathsIsOneRowWithEveryPath) {
    const std::string picture = pictureOf("Liberation Serif", U"Hamburg");
    const std::string arguments =
        picture + " --char g --pick 7 --clean none --fonts " + (folder / "fonts").string();
    const CliRun before = identify(arguments + " --refine off");
    ASSERT_EQ(before.exitCode, 0) << before.output;

    const fs::path serif = folder / "fonts" / "LiberationSerif-Regular.ttf";
    fs::create_hard_link(serif, folder / "fonts" / "again.ttf");
    fs::copy_file(serif, folder / "fonts" / "zz-copy.ttf");
    const std::string others = "\t" + (folder / "fonts" / "again.ttf").string() + "\t" +
                               (folder / "fonts" / "zz-copy.ttf").string();
    const CliRun after = identify(arguments + " --refine off");
    ASSERT_EQ(after.exitCode, 0) << after.output;
    const std::size_t firstEnd = before.output.find('\n');
    EXPECT_EQ(after.output,
              before.output.substr(0, firstEnd) + others + before.output.substr(firstEnd));

    const CliRun refined = identify(arguments);
    ASSERT_EQ(refined.exitCode, 0) << refined.output;
    const std::string first = firstLine(refined.output);
    EXPECT_EQ(first.substr(0, first.find('\t')), "Liberation Serif") << first;
    EXPECT_EQ(first.substr(first.size() - others.size()), others)
        << "the other paths follow the refined score";

    const CliRun json = identify(arguments + " --refine off --threshold 50 --format json --top 2");
    ASSERT_EQ(json.exitCode, 0) << json.output;
    const auto rows = nlohmann::json::parse(json.output)["rows"];
    ASSERT_EQ(rows.size(), 2u) << json.output;
    EXPECT_EQ(rows[0]["path"], serif.string());
    EXPECT_EQ(rows[0]["paths"],
              nlohmann::json({serif.string(), (folder / "fonts" / "again.ttf").string(),
                              (folder / "fonts" / "zz-copy.ttf").string()}));
    EXPECT_FALSE(rows[1].contains("paths")) << "only the face found more than once has them";
}

// A variable font is searched as each of its named instances: the picture set in one of them
// is named by that instance, at the variable font's file.
TEST_F(IdentifyCli, NamesTheNamedInstanceOfAVariableFont) {
    const fs::path variable = folder / "fonts" / "variable.ttf";
    fs::copy_file(fs::path(GLYPHSCOPE_FONT_FIXTURES) / "variable.ttf", variable);
    const std::string picture = pictureOf("GS Vary Black", U"R");
    const CliRun outcome = identify(picture + " --char R --clean none --refine off --fonts " +
                                    (folder / "fonts").string());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(firstLine(outcome.output), "GS Vary Black\t100.00\t" + variable.string());
}

// The folder alone unless --recursive asks for its tree; --recursive belongs to a folder source.
TEST_F(IdentifyCli, RecursiveSearchesTheSubfoldersToo) {
    const fs::path deeper = folder / "fonts" / "more" / "DejaVuSansMono.ttf";
    fs::create_directories(deeper.parent_path());
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", deeper);
    const std::string picture = pictureOf("DejaVu Sans Mono", U"R");
    const std::string arguments = picture +
                                  " --char R --clean none --refine off --threshold 50 --fonts " +
                                  (folder / "fonts").string();

    const CliRun alone = identify(arguments);
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_EQ(alone.output.find(deeper.string()), std::string::npos) << alone.output;
    const CliRun tree = identify(arguments + " --recursive");
    ASSERT_EQ(tree.exitCode, 0) << tree.output;
    EXPECT_EQ(firstLine(tree.output), "DejaVu Sans Mono\t100.00\t" + deeper.string())
        << tree.output;

    for (const char* source : {" --database", " --source system"}) {
        const CliRun refused = identify(picture + " --char R --recursive" + source);
        EXPECT_EQ(refused.exitCode, 2) << source;
        EXPECT_NE(refused.output.find("--recursive walks the subfolders"), std::string::npos)
            << refused.output;
    }
    EXPECT_NE(runCli("identify --help").output.find("--recursive"), std::string::npos);
}

// Fonts left out of the search are not left out in silence: the folders the walk could not
// read are named on stderr, the rows of the rest on stdout.
TEST_F(IdentifyCli, FoldersTheSearchCannotReadAreNamed) {
    const std::string name = makeUnlistableFolders(folder / "fonts");
    ASSERT_FALSE(name.empty());
    const CliRun run =
        runCliApart("identify " + pictureOf("DejaVu Sans", U"R") +
                    " --char R --refine off --recursive --fonts " + (folder / "fonts").string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output.rfind("DejaVu Sans\t", 0), 0u) << run.output;
    const std::string said = "glyphscope-cli identify: 1 folder could not be read: " +
                             (folder / "fonts" / name / name).string();
    EXPECT_EQ(run.errors.rfind(said, 0), 0u) << run.errors.substr(0, 300);
}

TEST_F(IdentifyCli, EachKindOfBadInputHasItsExitCode) {
    const std::string picture = pictureOf("DejaVu Sans", U"A");
    const fs::path blank = folder / "blank.bmp";
    saveBmp(Bitmap(50, 50), blank);
    fs::create_directories(folder / "empty");
    std::ofstream(folder / "broken.png") << "not a picture";

    const std::string fonts = " --fonts " + (folder / "fonts").string();
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {picture + " --char A" + fonts, 0},
        {picture + " --pick 1" + fonts, 2},            // --pick with the text read
        {blank.string() + fonts, 4},                   // no ink to read
        {picture + " --char A --mode 9" + fonts, 2},   // mode out of range
        {picture + " --char A --source elsewhere", 2}, // unknown source
        {(folder / "missing.png").string() + " --char A" + fonts, 3},
        {(folder / "broken.png").string() + " --char A" + fonts, 3},
        {blank.string() + " --char A" + fonts, 4}, // no ink to cut
        {picture + " --char A --fonts " + (folder / "empty").string(), 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identify(c.arguments).exitCode, c.exitCode) << c.arguments;
}

} // namespace

TEST(CliHelp, EveryCommandPrintsItsUsage) {
    for (const std::string command : {"crop", "identify", "fontinfo", "db", "db build", "render",
                                      "compare", "index", "index build"}) {
        const CliRun help = runCli(command + " --help");
        EXPECT_EQ(help.exitCode, 0) << command << help.output;
        EXPECT_NE(help.output.find("Usage: glyphscope-cli " + command + " [OPTIONS]"),
                  std::string::npos)
            << help.output;
    }
    const CliRun all = runCli("help");
    EXPECT_EQ(all.exitCode, 0);
    for (const char* command : {"crop", "identify", "fontinfo", "db", "render", "compare", "index"})
        EXPECT_NE(all.output.find(std::string("\n  ") + command + " "), std::string::npos)
            << all.output;
    const CliRun identifyHelp = runCli("help identify");
    EXPECT_EQ(identifyHelp.exitCode, 0);
    EXPECT_EQ(identifyHelp.output, runCli("identify --help").output);
    EXPECT_NE(identifyHelp.output.find("--fonts"), std::string::npos);
    EXPECT_EQ(runCli("help nothing").exitCode, 2);
    EXPECT_EQ(runCli("nothing").exitCode, 2);
}
