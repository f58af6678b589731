// A face found at several paths is drawn once and listed once: which files are one file or
// copies of one (SameFileCandidates), and how rows become one per face (oneRowPerFace).

#include "engine/search/OneRowPerFace.h"
#include "engine/search/SameFileCandidates.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace glyphscope;
using glyphscope::testing::readFile;
using glyphscope::testing::TempFolder;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

namespace {

const fs::path kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

TEST(SameFileCandidates, TellsCopiesOfAFileFromOtherFiles) {
    const TempFolder temp;
    const fs::path original = temp / "a/DejaVuSerif.ttf";
    fs::create_directories(original.parent_path());
    fs::copy_file(kSerif, original);
    std::string changed = readFile(kSerif);
    changed.back() = char(changed.back() ^ 1);
    // Only its middle differs: the hash of the ends agrees, the whole comparison tells them apart.
    std::string changedInside = readFile(kSerif);
    changedInside[changedInside.size() / 2] ^= 1;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool copy;
    } cases[] = {
        {"b/hard-link.ttf", [&](const fs::path& p) { fs::create_hard_link(original, p); }, true},
        {"b/link.ttf", [&](const fs::path& p) { fs::create_symlink(original, p); }, true},
        {"c/DejaVuSerif.ttf", [&](const fs::path& p) { fs::copy_file(original, p); }, true},
        // Of the same name and size: told apart by their bytes.
        {"e/DejaVuSerif.ttf", [&](const fs::path& p) { writeFile(p, changed); }, false},
        {"f/DejaVuSerif.ttf", [&](const fs::path& p) { writeFile(p, changedInside); }, false},
        // A renamed copy is not read here: the rows of one face are merged by its names.
        {"c/renamed-copy.ttf", [&](const fs::path& p) { fs::copy_file(original, p); }, false},
        {"c/other.ttf",
         [](const fs::path& p) {
             fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", p);
         },
         false},
        {"d/link-to-the-copy.ttf",
         [&](const fs::path& p) { fs::create_hard_link(temp / "c/DejaVuSerif.ttf", p); }, true},
        {"d/fifo.ttf", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, false},
        {"d/gone.ttf", [](const fs::path&) {}, false},
    };
    SameFileCandidates files;
    EXPECT_FALSE(files.isCopy(original.string()));
    std::vector<std::string> copies;
    for (const auto& c : cases) {
        const fs::path path = temp / c.name;
        fs::create_directories(path.parent_path());
        c.make(path);
        EXPECT_EQ(files.isCopy(path.string()), c.copy) << c.name;
        if (c.copy)
            copies.push_back(path.string());
    }
    EXPECT_EQ(files.copiesOf(original.string()), copies);
    EXPECT_TRUE(files.copiesOf(copies.front()).empty()) << "a copy has no copies of its own";
    EXPECT_TRUE(files.copiesOf((temp / "c/other.ttf").string()).empty());
    // Asked again (a text's next character), every file gets the same answer.
    EXPECT_FALSE(files.isCopy(original.string()));
    for (const auto& c : cases)
        EXPECT_EQ(files.isCopy((temp / c.name).string()), c.copy) << c.name;
    EXPECT_EQ(files.copiesOf(original.string()), copies) << "no path is noted twice";
}

// A ".PFM" is drawn with the outlines found beside it: the same metrics beside other outlines
// are another font, beside the same outlines a copy.
TEST(SameFileCandidates, AMetricsFileCountsWithItsOutlines) {
    const fs::path fixtures(GLYPHSCOPE_FONT_FIXTURES);
    const TempFolder temp;
    const auto place = [&](const char* folder, const fs::path& outlines) {
        fs::create_directories(temp / folder);
        fs::copy_file(fixtures / "type1-beside/C059-Roman.pfm", temp / folder / "C059-Roman.pfm");
        fs::copy_file(outlines, temp / folder / "C059-Roman.pfb");
        return (temp / folder / "C059-Roman.pfm").string();
    };
    const std::string first = place("first", fixtures / "type1-beside/C059-Roman.pfb");
    const std::string otherOutlines = place("other", fixtures / "type1/NimbusSans-Bold.PFB");
    const std::string copy = place("copy", fixtures / "type1-beside/C059-Roman.pfb");
    SameFileCandidates files;
    EXPECT_FALSE(files.isCopy(first));
    EXPECT_FALSE(files.isCopy(otherOutlines));
    EXPECT_TRUE(files.isCopy(copy));
    EXPECT_EQ(files.copiesOf(first), std::vector<std::string>{copy});
}

MatchRow row(const std::string& name, double percentage, const std::string& path,
             FaceIdentity face = {}) {
    MatchRow made{name, percentage, path};
    made.candidateScore = percentage;
    made.face = std::move(face);
    return made;
}

// An installed face: compared by its name, so without a face identity of its own.
MatchRow installedRow(const std::string& name, double percentage, const std::string& path) {
    MatchRow made = row(name, percentage, path);
    made.installed = true;
    return made;
}

bool sameRow(const MatchRow& a, const MatchRow& b) {
    return a.faceName == b.faceName && a.percentage == b.percentage && a.path == b.path &&
           a.refinedScore == b.refinedScore && a.candidateScore == b.candidateScore &&
           a.face == b.face && a.otherPaths == b.otherPaths;
}

TEST(OneRowPerFace, RowsOfOneFaceBecomeOneWithEveryPathSorted) {
    const TempFolder temp;
    // Noted in walk order: the copy's path sorts before the first one met.
    SameFileCandidates copies;
    for (const auto& [name, bytes] : {std::pair{"z/serif.ttf", "serif bytes"},
                                      {"a/serif.ttf", "serif bytes"},
                                      {"m/sans.ttf", "sans bytes"}}) {
        writeFile(temp / name, bytes);
        copies.isCopy(temp.file(name));
    }

    const FaceIdentity serif{"Serif", "Book", "Version 1.0", 0};
    const std::vector<MatchRow> rows{
        row("Serif", 95, temp.file("z/serif.ttf"), serif),
        row("Sans", 90, temp.file("m/sans.ttf"), {"Sans", "Book", "Version 2.0", 0}),
        row("Serif", 85, "/elsewhere/serif-again.ttf", serif), // other bytes, same identity
        row("Serif", 84, "/elsewhere/no-version.ttf", {"Serif", "Book", "", 0}),
        row("Serif", 83, "/elsewhere/no-version-either.ttf", {"Serif", "Book", "", 0}),
        row("Serif", 82, "/elsewhere/second-face.ttc", {"Serif", "Book", "Version 1.0", 1}),
        installedRow("Serif", 81, "/usr/share/fonts/serif.ttf"),
    };
    const std::vector<MatchRow> merged = oneRowPerFace(rows, copies);

    ASSERT_EQ(merged.size(), rows.size() - 1);
    EXPECT_EQ(merged[0].path, "/elsewhere/serif-again.ttf");
    EXPECT_EQ(merged[0].otherPaths,
              (std::vector<std::string>{temp.file("a/serif.ttf"), temp.file("z/serif.ttf")}));
    EXPECT_EQ(merged[0].percentage, 95) << "the first row keeps its scores";
    // The others are as they were, in their order: a row with no other path is never touched,
    // and without a version or in another place of its file a face is not the same.
    for (const std::size_t i : {1, 3, 4, 5, 6})
        EXPECT_TRUE(sameRow(merged[i - (i > 1)], rows[i])) << i;
}

TEST(OneRowPerFace, RowsWithoutCopiesComeOutExactlyAsTheyWent) {
    std::vector<MatchRow> rows{row("A", 90, "/f/a.ttf", {"A", "R", "1", 0}), row("B", 80, "/f/b")};
    rows[1].refinedScore = 70;
    const std::vector<MatchRow> merged = oneRowPerFace(rows, SameFileCandidates());
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_TRUE(sameRow(merged[0], rows[0]));
    EXPECT_TRUE(sameRow(merged[1], rows[1]));
}

} // namespace
