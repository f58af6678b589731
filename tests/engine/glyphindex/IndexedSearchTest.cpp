// A search through the glyph index: it draws only the likely files yet ranks the drawn font first
// as the full search does, builds the index on first use and reuses it, and the switches that
// draw every file.

#include "engine/common/Messages.h"
#include "engine/glyphindex/GlyphIndex.h"
#include "engine/glyphindex/IndexFixture.h"
#include "engine/imaging/CroppedCharacters.h"
#include "engine/search/SearchPipeline.h"
#include "support/DrawnCharacter.h"

#include <algorithm>
#include <fstream>

using namespace glyphscope;
namespace fs = std::filesystem;

namespace {

// Keeps the progress texts the search shows.
class TextWatcher : public JobControl, public SearchSink {
public:
    std::vector<std::string> texts;
    bool stopRequested() const override { return false; }
    void progressText(const std::string& text) override { texts.push_back(text); }
    bool sawIndexing() const {
        return std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text.starts_with(messageText(MessageId::IndexingFonts).substr(0, 10));
        });
    }
};

class IndexedSearchTest : public glyphscope::testing::IndexFixture {
protected:
    // A search for the "g" of Liberation Serif over the copies, through the index even for this
    // small folder, drawing the files of the best three faces.
    SearchRequest request() const {
        const std::string serif = font("LiberationSerif-Regular.ttf");
        const Bitmap cut = glyphscope::testing::drawnCharacterFromFile(serif, U'g', 30);
        SearchRequest request;
        request.characters.push_back({fitSampleToBox(cut, 0), cut, U'g'});
        request.source.kind = FontSource::Folders;
        request.source.folder = fonts.path().string();
        request.settings.threshold = 75;
        request.refineCount = 5;
        request.jobs = 2;
        request.indexFromFiles = 0;
        request.likelyFaces = 3;
        return request;
    }
};

TEST_F(IndexedSearchTest, RanksTheDrawnFontFirstAsTheFullSearchDoesDrawingFewerFaces) {
    SearchRequest full = request();
    full.useIndex = false;
    TextWatcher fullWatcher;
    const SearchResult everyFile = runSearch(full, fullWatcher, fullWatcher);
    EXPECT_FALSE(everyFile.outcome.throughIndex);
    EXPECT_FALSE(fullWatcher.sawIndexing());

    TextWatcher first;
    const SearchResult indexed = runSearch(request(), first, first);
    EXPECT_TRUE(indexed.outcome.throughIndex);
    EXPECT_TRUE(first.sawIndexing()); // built on first use
    EXPECT_TRUE(fs::exists(indexFileFor(request().source)));
    EXPECT_TRUE(indexFileFor(request().source).string().starts_with(cache.path().string()));

    ASSERT_FALSE(indexed.rows.empty());
    ASSERT_FALSE(everyFile.rows.empty());
    EXPECT_EQ(indexed.rows.front().path, font("LiberationSerif-Regular.ttf"));
    EXPECT_EQ(indexed.rows.front().path, everyFile.rows.front().path);
    EXPECT_EQ(indexed.rows.front().refinedScore, everyFile.rows.front().refinedScore);
    EXPECT_LT(indexed.outcome.candidatesCompared, everyFile.outcome.candidatesCompared / 4);

    TextWatcher second;
    const SearchResult again = runSearch(request(), second, second);
    EXPECT_FALSE(second.sawIndexing()); // the index written back is read, not built again
    ASSERT_FALSE(again.rows.empty());
    EXPECT_EQ(again.rows.front().path, indexed.rows.front().path);
}

TEST_F(IndexedSearchTest, AWholeWordSearchThroughTheIndexFindsItsFontFirst) {
    const std::string bold = font("LiberationSans-Bold.ttf");
    FontRegistry registry;
    registry.add(bold);
    TextRenderer renderer(registry);
    const LogicalFont face{registry.familyNameOfFile(bold), pixelHeightForPoints(36), false, false};
    const std::u32string text = U"Rag";
    const TextExtent extent = renderer.extent(face, text);
    Bitmap canvas(extent.width + 20, extent.height + 20);
    renderer.draw(canvas.view(), 10, 10, face, text);

    SearchRequest word = request();
    word.characters.clear();
    word.word = {canvas, text};
    word.likelyFaces = 5;
    TextWatcher watcher;
    const SearchResult result = runSearch(word, watcher, watcher);
    EXPECT_TRUE(result.outcome.throughIndex);
    ASSERT_FALSE(result.rows.empty());
    EXPECT_EQ(result.rows.front().path, bold);
}

TEST_F(IndexedSearchTest, EveryFileIsDrawnWhenAskedForAFewFilesOrSymbolFonts) {
    struct Case {
        const char* what;
        void (*change)(SearchRequest&);
    };
    for (const Case& c : {
             Case{"the full search asked for", [](SearchRequest& r) { r.useIndex = false; }},
             Case{"fewer files than the index is used from",
                  [](SearchRequest& r) { r.indexFromFiles = kIndexFromFiles; }},
             Case{"symbol fonts", [](SearchRequest& r) { r.settings.symbols = true; }},
         }) {
        SCOPED_TRACE(c.what);
        SearchRequest changed = request();
        c.change(changed);
        TextWatcher watcher;
        const SearchResult result = runSearch(changed, watcher, watcher);
        EXPECT_FALSE(result.outcome.throughIndex);
        EXPECT_FALSE(watcher.sawIndexing());
    }
    EXPECT_FALSE(fs::exists(indexFileFor(request().source)));
}

TEST_F(IndexedSearchTest, AFileHoldingTheFacesOfAnotherIsListedWithItNotDrawnAgain) {
    TextWatcher before;
    const SearchResult alone = runSearch(request(), before, before);

    // Another release's file name and a few bytes after the font's end: not a copy of the
    // file's bytes, but the same faces.
    const fs::path other = fonts.path() / "LiberationSerif-Regular.v2.ttf";
    fs::copy_file(font("LiberationSerif-Regular.ttf"), other);
    std::ofstream(other, std::ios::app) << "another release";
    TextWatcher after;
    const SearchResult withCopy = runSearch(request(), after, after);

    ASSERT_FALSE(withCopy.rows.empty());
    const MatchRow& first = withCopy.rows.front();
    EXPECT_EQ(first.path, font("LiberationSerif-Regular.ttf"));
    EXPECT_EQ(first.otherPaths, std::vector<std::string>{other.string()});
    EXPECT_EQ(first.refinedScore, alone.rows.front().refinedScore);
    EXPECT_EQ(withCopy.outcome.candidatesCompared, alone.outcome.candidatesCompared);
}

} // namespace
