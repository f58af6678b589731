// A whole search from request to ranked rows over copies of real font files, the sample drawn
// with one of those very files: what each stage lists, and what a stop leaves.

#include "engine/search/SearchPipeline.h"

#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/FontFilter.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/FamilyAnswer.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// Stops the search once its refined stage begins; counts what the sink is told.
class Watcher : public JobControl, public SearchSink {
public:
    bool stopAtRefinedStage = false;
    int rowsFound = 0;
    std::vector<std::string> facesFound;
    int emptyFolderNotices = 0;
    bool refinedStageSeen = false;
    std::string lastText;

    bool stopRequested() const override { return stop_; }
    void progressText(const std::string& text) override { lastText = text; }
    void rowFound(const MatchRow& row) override {
        ++rowsFound;
        facesFound.push_back(row.faceName);
    }
    void noFontFiles(const std::string&) override { ++emptyFolderNotices; }
    void refinedStageStarted() override {
        refinedStageSeen = true;
        stop_ = stopAtRefinedStage;
    }

private:
    std::atomic<bool> stop_ = false;
};

class SearchPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder :
             {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::copy_file(entry.path(), temp.path() / entry.path().filename());
    }

    // A one-character search for the "g" of Liberation Serif over the copies.
    SearchRequest request(bool refine) const {
        const Bitmap cut = glyphscope::testing::drawnCharacterFromFile(serif().string(), U'g', 30);
        SearchRequest request;
        request.characters.push_back({fitSampleToBox(cut, 0), cut, U'g'});
        request.source.kind = FontSource::Folders;
        request.source.folder = temp.path().string();
        request.settings.threshold = 75;
        request.settings.refine = refine;
        request.refineCount = 5;
        request.jobs = 2;
        return request;
    }
    fs::path serif() const { return temp.path() / "LiberationSerif-Regular.ttf"; }

    glyphscope::testing::TempFolder temp;
};

TEST_F(SearchPipelineTest, RefinedSearchRanksTheDrawnFontFirstAndHoldsTheRestToTheThreshold) {
    Watcher watcher;
    const SearchResult result = runSearch(request(true), watcher, watcher);

    EXPECT_FALSE(result.outcome.stopped);
    EXPECT_TRUE(result.outcome.refined);
    EXPECT_TRUE(watcher.refinedStageSeen);
    EXPECT_EQ(watcher.lastText, "Refining the best matches");
    EXPECT_GT(result.outcome.candidatesCompared, 20);
    ASSERT_FALSE(result.rows.empty());
    EXPECT_EQ(result.rows.front().path, serif().string());
    int refined = 0;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        const MatchRow& row = result.rows[i];
        if (row.refinedScore >= 0) {
            ++refined;
            EXPECT_EQ(std::size_t(refined), i + 1) << "the re-scored rows come first";
            if (i > 0) {
                EXPECT_GE(result.rows[i - 1].refinedScore, row.refinedScore);
            }
        } else {
            EXPECT_GE(row.percentage, 75) << row.faceName;
        }
    }
    EXPECT_EQ(refined, 5);
}

// A word of one letter is no word: a one-character search that carries one (its picture and
// its character) lists exactly the rows, scores and order of the search without it.
TEST_F(SearchPipelineTest, AOneCharacterSearchIsNotChangedByAWordOfOneLetter) {
    Watcher plain, carrying;
    const SearchResult alone = runSearch(request(true), plain, plain);
    SearchRequest withWord = request(true);
    withWord.word = {withWord.characters.front().picture, U"g"};
    const SearchResult carried = runSearch(withWord, carrying, carrying);
    ASSERT_EQ(carried.rows.size(), alone.rows.size());
    for (std::size_t i = 0; i < alone.rows.size(); ++i) {
        EXPECT_EQ(carried.rows[i].path, alone.rows[i].path) << i;
        EXPECT_EQ(carried.rows[i].faceName, alone.rows[i].faceName) << i;
        EXPECT_EQ(carried.rows[i].percentage, alone.rows[i].percentage) << i;
        EXPECT_EQ(carried.rows[i].refinedScore, alone.rows[i].refinedScore) << i;
    }
}

// A stop in the refined stage ends the search with the rows its rough pass listed: the same
// rows, in the same order, as a search without the refined stage at the rough pass's threshold.
TEST_F(SearchPipelineTest, StopInTheRefinedStageLeavesTheRoughPassRows) {
    Watcher stopping;
    stopping.stopAtRefinedStage = true;
    const SearchResult stopped = runSearch(request(true), stopping, stopping);
    EXPECT_TRUE(stopping.refinedStageSeen);
    EXPECT_TRUE(stopped.outcome.stopped);
    EXPECT_FALSE(stopped.outcome.refined);

    SearchRequest rough = request(false);
    rough.settings.threshold = roughThreshold(request(true).settings, 1);
    Watcher watcher;
    const SearchResult expected = runSearch(rough, watcher, watcher);
    EXPECT_FALSE(watcher.refinedStageSeen);
    ASSERT_FALSE(expected.rows.empty());
    EXPECT_EQ(stopping.rowsFound, int(expected.rows.size()));
    ASSERT_EQ(stopped.rows.size(), expected.rows.size());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        EXPECT_EQ(stopped.rows[i].path, expected.rows[i].path) << i;
        EXPECT_EQ(stopped.rows[i].percentage, expected.rows[i].percentage) << i;
        EXPECT_LT(stopped.rows[i].refinedScore, 0) << i;
    }
}

// The window's controls as a search reads them: "Refine" is unchecked and the threshold raised
// once a few candidates have been handed out.
class ChangedDuringTheSearch : public SearchSettingsSource {
public:
    explicit ChangedDuringTheSearch(SearchSettings before) : before_(before) {}
    SearchSettings current() const override {
        SearchSettings now = before_;
        if (++reads_ > 5) {
            now.refine = false;
            now.threshold = 90;
        }
        return now;
    }

private:
    SearchSettings before_;
    mutable int reads_ = 0;
};

TEST_F(SearchPipelineTest, SettingsChangedDuringTheSearchDecideItsEnd) {
    SearchRequest search = request(true);
    const ChangedDuringTheSearch live(search.settings);
    search.liveSettings = &live;
    Watcher watcher;
    const SearchResult result = runSearch(search, watcher, watcher);
    EXPECT_FALSE(watcher.refinedStageSeen);
    EXPECT_FALSE(result.outcome.refined);
    ASSERT_FALSE(result.rows.empty());
    for (const MatchRow& row : result.rows) {
        EXPECT_GE(row.percentage, 90) << row.faceName;
        EXPECT_LT(row.refinedScore, 0) << row.faceName;
    }
}

// The folder holds the serif the sample is drawn with twenty times more: hard links, a copy of the
// same name and a file of the same face that is not a copy (four bytes more at its end). Each is
// one face: drawn once where a look at the file tells (links and copies), listed once, and the
// refined stage re-scores the same rows as without them. Only the rows' other paths differ.
TEST_F(SearchPipelineTest, AFaceFoundAtManyPathsIsDrawnOnceAndListedOnce) {
    for (const bool refine : {true, false}) {
        SearchRequest plain = request(refine);
        Watcher watcher;
        const SearchResult alone = runSearch(plain, watcher, watcher);

        // Reached through a link to a folder elsewhere, so that the run after this one does
        // not find them.
        const glyphscope::testing::TempFolder more;
        fs::create_symlink(more.path(), temp.path() / "more");
        std::vector<std::string> paths{serif().string()};
        const auto add = [&](const std::string& name) {
            paths.push_back((temp.path() / "more" / name).string());
            return paths.back();
        };
        for (int i = 0; i < 18; ++i)
            fs::create_hard_link(serif(), add("link-" + std::to_string(i) + ".ttf"));
        fs::copy_file(serif(), add(serif().filename().string())); // a copy keeps its name
        glyphscope::testing::writeFile(add("longer.ttf"),
                                       glyphscope::testing::readFile(serif()) + "tail");
        std::sort(paths.begin(), paths.end());
        SearchRequest copies = plain;
        copies.source.includeSubfolders = true;
        Watcher told;
        const SearchResult result = runSearch(copies, told, told);
        fs::remove(temp.path() / "more");
        EXPECT_EQ(std::count(told.facesFound.begin(), told.facesFound.end(), "Liberation Serif"), 1)
            << "the rows found as the search goes on are one per face too";

        EXPECT_EQ(result.outcome.candidatesCompared, alone.outcome.candidatesCompared + 1)
            << "only the longer file is drawn again";
        ASSERT_EQ(result.rows.size(), alone.rows.size()) << refine;
        for (std::size_t i = 0; i < alone.rows.size(); ++i) {
            const MatchRow& row = result.rows[i];
            EXPECT_EQ(row.faceName, alone.rows[i].faceName) << i;
            EXPECT_EQ(row.percentage, alone.rows[i].percentage) << i;
            EXPECT_EQ(row.refinedScore, alone.rows[i].refinedScore) << i;
            if (row.faceName != "Liberation Serif") {
                EXPECT_EQ(row.path, alone.rows[i].path) << i;
                EXPECT_TRUE(row.otherPaths.empty()) << row.path;
                continue;
            }
            std::vector<std::string> all{row.path};
            all.insert(all.end(), row.otherPaths.begin(), row.otherPaths.end());
            EXPECT_EQ(all, paths);
        }
    }
}

// A database of a whole disk may hold one file under several paths, and one path twice: it is
// still one row, scored as the file is.
TEST_F(SearchPipelineTest, ADatabaseRowIsOnePerFaceToo) {
    const fs::path link = temp.path() / "serif-link.ttf";
    fs::create_hard_link(serif(), link);
    DatabaseFile database(temp.path() / "CBase.DAT");
    for (const fs::path& path : {serif(), link, serif()})
        database.WriteNewCompRec({"", "Roman", "Regular", path.string(), "3", "400"});
    const FontFilter filter;
    SearchRequest search = request(false);
    search.source.kind = FontSource::Database;
    search.source.database = &database;
    search.source.filter = &filter;
    Watcher watcher;
    const SearchResult result = runSearch(search, watcher, watcher);
    EXPECT_EQ(result.outcome.candidatesCompared, 1);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows.front().path, serif().string());
    EXPECT_EQ(result.rows.front().otherPaths, std::vector<std::string>{link.string()});
    EXPECT_EQ(result.rows.front().percentage, 100);
}

TEST_F(SearchPipelineTest, AFolderWithoutFontFilesEndsTheSearchWithNoRows) {
    const glyphscope::testing::TempFolder empty;
    SearchRequest search = request(true);
    search.source.folder = empty.path().string();
    Watcher watcher;
    const SearchResult result = runSearch(search, watcher, watcher);
    EXPECT_TRUE(result.outcome.noFontFiles);
    EXPECT_EQ(watcher.emptyFolderNotices, 1);
    EXPECT_FALSE(watcher.refinedStageSeen);
    EXPECT_TRUE(result.rows.empty());
}

} // namespace

// A word searched letter by letter: each row scores every letter, and the styles a designer
// gave one family (DejaVu Sans Condensed is "DejaVu Sans" too) are answered as that family.
TEST_F(SearchPipelineTest, AWordsRowsScoreEachLetterAndGroupByTheirTypographicFamily) {
    const fs::path sans = temp.path() / "DejaVuSans.ttf";
    SearchRequest request;
    for (const char32_t letter : std::u32string(U"Rag")) {
        const Bitmap cut = glyphscope::testing::drawnCharacterFromFile(sans.string(), letter, 40);
        request.characters.push_back({fitSampleToBox(cut, 0), cut, letter});
    }
    request.source.kind = FontSource::Folders;
    request.source.folder = temp.path().string();
    request.refineCount = 8;
    request.jobs = 2;
    Watcher watcher;
    const SearchResult result = runSearch(request, watcher, watcher);
    ASSERT_FALSE(result.rows.empty());

    EXPECT_EQ(result.rows.front().path, sans.string());
    for (const MatchRow& row : result.rows)
        ASSERT_EQ(row.characterScores.size(), 3u) << row.faceName;
    // A re-scored row's score is its letters' mean (no word was given), a row left after them
    // the mean of its letters' rough percentages.
    for (const MatchRow& row : result.rows) {
        const double mean =
            (row.characterScores[0] + row.characterScores[1] + row.characterScores[2]) / 3;
        EXPECT_NEAR(row.refinedScore >= 0 ? row.refinedScore : row.percentage, mean, 1e-9)
            << row.faceName;
    }

    const FamilyAnswer answer = answerByFamily(result.rows);
    ASSERT_FALSE(answer.families.empty());
    EXPECT_EQ(answer.families.front().family, "DejaVu Sans");
    std::vector<std::string> firstFamilyFiles;
    for (const std::size_t row : answer.families.front().rows)
        firstFamilyFiles.push_back(fs::path(result.rows[row].path).filename().string());
    EXPECT_NE(
        std::find(firstFamilyFiles.begin(), firstFamilyFiles.end(), "DejaVuSansCondensed.ttf"),
        firstFamilyFiles.end());
    for (const FamilyGroup& group : answer.families)
        EXPECT_NE(group.family, "DejaVu Sans Condensed");
}
