// The glyph index over copies of real font files: the faces it ranks best for a drawn sample,
// the files it reads again, and what it does with an index file it cannot trust or cannot write.

#include "engine/glyphindex/GlyphIndex.h"

#include "engine/glyphindex/IndexFile.h"
#include "engine/glyphindex/IndexFixture.h"
#include "engine/glyphindex/IndexRanking.h"
#include "engine/glyphindex/SourceFiles.h"
#include "support/DrawnCharacter.h"
#include "support/FileSizeLimit.h"

#include <chrono>
#include <functional>

using namespace glyphscope;
using glyphscope::testing::readFile;
using glyphscope::testing::writeFile;
namespace fs = std::filesystem;

namespace {

// The text drawn with one font file: a word whose letters were not cut apart.
Bitmap drawnWord(const std::string& fontFile, const std::u32string& text) {
    // The file is added to a registry of its own so that the family name read from it can pick the
    // face the word is drawn in.
    FontRegistry registry;
    registry.add(fontFile);
    TextRenderer renderer(registry);
    const LogicalFont font{registry.familyNameOfFile(fontFile), pixelHeightForPoints(36), false,
                           false};
    const TextExtent extent = renderer.extent(font, text);
    // The canvas is 20 pixels wider and taller than the text's extent, and drawing at (10, 10)
    // leaves a 10-pixel blank margin on every side; an extent of 80 by 40 gives a 100 by 60
    // canvas.
    Bitmap canvas(extent.width + 20, extent.height + 20);
    renderer.draw(canvas.view(), 10, 10, font, text);
    return canvas;
}

class GlyphIndexTest : public glyphscope::testing::IndexFixture {
protected:
    // Lists the copied folder's font files through the same folder source a search uses, so the
    // update, the ranking and every count here share one list.
    std::vector<std::string> files() const {
        MatchingRunSource source;
        source.kind = FontSource::Folders;
        source.folder = fonts.path().string();
        return sourceFontFiles(source);
    }
    fs::path indexFile() const { return cache / "fonts.glyphindex"; }
    // Updates the index from that list with 2 jobs and an unattended job; the result counts the
    // files there were and those read again.
    IndexUpdate update(GlyphIndex& index) const {
        UnattendedJob job;
        return index.update(files(), 2, job);
    }
    // The index of the folder, written.
    void writeIndex() const {
        // Saving is asserted, so a test that calls this starts from an index file already written.
        GlyphIndex index(indexFile());
        update(index);
        ASSERT_TRUE(index.save());
    }
};

TEST_F(GlyphIndexTest, RanksTheDrawnFaceAmongTheBestForItsCharactersAndForAWholeWord) {
    GlyphIndex index(indexFile());
    const IndexUpdate built = update(index);
    // The cache folder starts empty, so a first build reads every file of the folder.
    EXPECT_EQ(built.files, int(files().size()));
    EXPECT_EQ(built.read, built.files);

    struct Case {
        const char* file;
        std::u32string text;
        bool wholeWord; // the word's picture alone, its letters not cut apart
    };
    for (const Case& c :
         {Case{"LiberationSerif-Regular.ttf", U"g", false},
          Case{"DejaVuSansMono.ttf", U"Rag", false}, Case{"DejaVuSerif-Italic.ttf", U"Q", false},
          Case{"LiberationSans-Bold.ttf", U"Rag", true},
          Case{"DejaVuSansCondensed.ttf", U"Rag", true}}) {
        SCOPED_TRACE(c.file);
        std::vector<IndexQueryCharacter> characters;
        // For single characters each one is drawn alone at 36 points and paired with its code, and
        // the query gets an empty bitmap; for a whole word the list stays empty and the query gets
        // the drawn word.
        if (!c.wholeWord)
            for (const char32_t code : c.text)
                characters.push_back(
                    {glyphscope::testing::drawnCharacterFromFile(font(c.file), code, 36), code});
        const IndexQuery query(characters, c.wholeWord ? drawnWord(font(c.file), c.text) : Bitmap(),
                               c.text);
        // Three faces are asked for and at most four files are accepted, but the drawn file must
        // always be among them.
        const auto likely = likelyFiles(query, index, files(), 3, false);
        EXPECT_LE(likely.drawn.size(), 4u);
        EXPECT_TRUE(likely.drawn.contains(font(c.file)));
    }
}

TEST_F(GlyphIndexTest, ReadsOnlyNewAndChangedFilesAgainAndDropsThoseThatAreGone) {
    writeIndex();
    const int count = int(files().size());
    const auto updateOnce = [&] {
        GlyphIndex index(indexFile());
        const IndexUpdate result = update(index);
        EXPECT_TRUE(index.save());
        return result;
    };
    // Nothing changed since the index was written, so no file is read again.
    EXPECT_EQ(updateOnce().read, 0);

    const std::string serif = font("LiberationSerif-Regular.ttf");
    // A write time moved 5 seconds on, with the bytes unchanged, is enough for that one file to be
    // read again.
    fs::last_write_time(serif, fs::last_write_time(serif) + std::chrono::seconds(5));
    EXPECT_EQ(updateOnce().read, 1);

    // Another font's bytes under the same name, with a later write time, replace the entry's
    // faces: its first face is then Liberation Mono's.
    fs::copy_file(font("LiberationMono-Regular.ttf"), serif, fs::copy_options::overwrite_existing);
    fs::last_write_time(serif, fs::last_write_time(serif) + std::chrono::seconds(10));
    EXPECT_EQ(updateOnce().read, 1);
    {
        GlyphIndex index(indexFile());
        ASSERT_NE(index.entry(serif), nullptr);
        ASSERT_FALSE(index.entry(serif)->faces.empty());
        EXPECT_EQ(index.entry(serif)->faces.front().family, "Liberation Mono");
    }

    // A removed file is not read, and its entry is dropped, leaving one file fewer.
    fs::remove(serif);
    const IndexUpdate afterRemoval = updateOnce();
    EXPECT_EQ(afterRemoval.read, 0);
    EXPECT_EQ(afterRemoval.files, count - 1);
    EXPECT_EQ(GlyphIndex(indexFile()).entry(serif), nullptr);
}

TEST_F(GlyphIndexTest, ADamagedTruncatedOrForeignFileIsReadAgainAndWrittenWhole) {
    writeIndex();
    const std::string sound = readFile(indexFile());
    const int count = int(files().size());
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        int minRead, maxRead; // files read again
    };
    // Each damage bounds the files read again: one changed byte spoils a single entry; half the
    // file spoils at least one entry but keeps at least one; a foreign, other-version or empty
    // file is thrown away whole, so all of them are read.
    const Case cases[] = {
        {"a byte of an entry changed",
         [](std::string bytes) {
             bytes[bytes.size() / 2] ^= 0x5A;
             return bytes;
         },
         1, 1},
        {"cut in half", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }, 1,
         count - 1},
        {"a foreign file", [](std::string) { return std::string("not an index at all"); }, count,
         count},
        {"another format version",
         [](std::string bytes) {
             // Byte 8 is the low byte of the version, which follows the 8-byte "GLYPHIDX" magic,
             // least significant byte first.
             bytes[8] = char(kIndexFormatVersion + 1);
             return bytes;
         },
         count, count},
        {"empty", [](std::string) { return std::string(); }, count, count},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(indexFile(), c.damage(sound));
        GlyphIndex index(indexFile());
        const IndexUpdate repaired = update(index);
        EXPECT_GE(repaired.read, c.minRead);
        EXPECT_LE(repaired.read, c.maxRead);
        EXPECT_EQ(repaired.files, count);
        // Whatever the damage, the saved file decodes as sound with one entry per file.
        ASSERT_TRUE(index.save());
        const DecodedIndex written = decodeIndex(readFile(indexFile()));
        EXPECT_TRUE(written.sound);
        EXPECT_EQ(int(written.entries.size()), count);
    }
}

TEST_F(GlyphIndexTest, CountsAndLengthsBeyondTheFileAreNotTrusted) {
    // A header that claims four billion entries, the first of them two gigabytes long.
    std::string bytes = "GLYPHIDX";
    // Appends the low size bytes of value, least significant first: put(0x0102, 2) appends 0x02,
    // then 0x01.
    const auto put = [&bytes](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    put(kIndexFormatVersion, 4);
    put(kSignatureGrid, 2);
    put(kIndexedCharacters.size(), 2);
    // Only 64 bytes follow, far fewer than either number needs, so decoding must give no entries
    // and report the file as not sound.
    put(0xFFFFFFFF, 4);
    put(0x7FFFFFFF, 4);
    bytes += std::string(64, 'x');
    const DecodedIndex decoded = decodeIndex(bytes);
    EXPECT_TRUE(decoded.entries.empty());
    EXPECT_FALSE(decoded.sound);
}

TEST_F(GlyphIndexTest, AWriteThatFailsKeepsTheOldFile) {
    {
        GlyphIndex index(indexFile());
        UnattendedJob job;
        // This first index holds DejaVuSans.ttf alone, so the full update below leaves changes to
        // write.
        index.update({font("DejaVuSans.ttf")}, 1, job);
        ASSERT_TRUE(index.save());
    }
    const std::string old = readFile(indexFile());
    GlyphIndex index(indexFile());
    update(index);
    {
        // Writes may grow only 100 bytes past the old file's size, too little for every file's
        // entry, so this save fails; afterwards the old bytes remain and no other file is left in
        // the cache folder.
        const glyphscope::testing::FileSizeLimit full(old.size() + 100);
        EXPECT_FALSE(index.save());
    }
    EXPECT_EQ(readFile(indexFile()), old);
    EXPECT_EQ(glyphscope::testing::namesIn(cache.path()),
              std::vector<std::string>{"fonts.glyphindex"});
    // Once the limit is gone, the same index saves with an entry for every file.
    EXPECT_TRUE(index.save()); // the changes are still to be written
    EXPECT_EQ(int(decodeIndex(readFile(indexFile())).entries.size()), int(files().size()));
}

} // namespace
