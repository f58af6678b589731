// A whole search from request to ranked rows over copies of real font files, the sample drawn
// with one of those very files: what each stage lists, and what a stop leaves.

#include "engine/search/SearchPipeline.h"

#include "engine/imaging/CroppedCharacters.h"
#include "support/DrawnCharacter.h"
#include "support/TempFolder.h"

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
    int emptyFolderNotices = 0;
    bool refinedStageSeen = false;
    std::string lastText;

    bool stopRequested() const override { return stop_; }
    void progressText(const std::string& text) override { lastText = text; }
    void rowFound(const MatchRow&) override { ++rowsFound; }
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
