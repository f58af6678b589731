#include "engine/fontfiles/hhTTFinfo.h"

#include "platform/Error.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace glyphscope {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = GLYPHSCOPE_FONT_FIXTURES;
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Reading {
    tTTFList record;
    std::uint16_t errorNum = 0;
};

Reading readNames(const std::string& path) {
    Reading reading;
    ThhTTFinfo().GetTTFinfo(path, &reading.record, reading.errorNum);
    return reading;
}

void expectNoNames(const tTTFList& record) {
    for (const std::string* field :
         {&record.Copyright, &record.Family, &record.SubFamily, &record.Identifier,
          &record.FontName, &record.Version, &record.PSname, &record.Trademark, &record.Company,
          &record.Designer, &record.Description, &record.VendorURL, &record.DesignerURL,
          &record.LicenseDesc, &record.LicenseURL})
        EXPECT_EQ(*field, "");
}

TEST(hhTTFinfo, VersionIsFixed) {
    EXPECT_EQ(ThhTTFinfo().Version(), "3.00.0");
}

TEST(hhTTFinfo, NoRecordGives65535) {
    std::uint16_t errorNum = 0;
    ThhTTFinfo().GetTTFinfo(kDejaVuSans, nullptr, errorNum);
    EXPECT_EQ(errorNum, 65535);
}

TEST(hhTTFinfo, MissingFileGivesTheOpenErrorAndFillsNothing) {
    tTTFList record;
    record.FilePath = "left alone";
    std::uint16_t errorNum = 0;
    ThhTTFinfo().GetTTFinfo((kFixtures / "no-such-font.ttf").string(), &record, errorNum);
    EXPECT_EQ(errorNum, ENOENT);
    EXPECT_EQ(record.Track, 1);
    EXPECT_EQ(record.FilePath, "left alone");
}

TEST(hhTTFinfo, ReadsTheEnglishWindowsRecordsOfARealFont) {
    const Reading reading = readNames(kDejaVuSans);
    const tTTFList& r = reading.record;
    EXPECT_EQ(reading.errorNum, 0);
    EXPECT_EQ(r.Family, "DejaVu Sans");
    EXPECT_EQ(r.SubFamily, "Book");
    EXPECT_EQ(r.FontName, "DejaVu Sans");
    EXPECT_EQ(r.PSname, "DejaVuSans");
    EXPECT_EQ(r.Company, "DejaVu fonts team");
    EXPECT_EQ(r.Designer, ""); // DejaVu has no name ID 9
    EXPECT_EQ(r.PlatformID, 3);
    EXPECT_EQ(r.EncodingID, 1);
    EXPECT_EQ(r.LanguageID, 1033);
    EXPECT_EQ(r.FontNameSize, 11);
    EXPECT_EQ(r.FontFamilysize, 11);
    // 13 Macintosh records, then 13 Windows ones: the last accepted record is the 26th.
    EXPECT_EQ(r.Track, 326);
    EXPECT_EQ(r.FilePath, kDejaVuSans);
    EXPECT_EQ(r.FileCalled, "DejaVuSans.ttf");
    EXPECT_EQ(r.FileSize, static_cast<std::int32_t>(fs::file_size(kDejaVuSans)));
}

// Records in stored order: Macintosh (1, 2), symbol-encoded English identifier (3), German
// (4, 5), US English (6..11, the company empty), French (12), French Canadian (13, 14),
// UCS-4 English full name (15).
TEST(hhTTFinfo, AcceptsOnlyEnglishAndFrenchCanadianWindowsRecords) {
    const Reading reading = readNames((kFixtures / "names_order.ttf").string());
    const tTTFList& r = reading.record;
    EXPECT_EQ(reading.errorNum, 0);
    EXPECT_EQ(r.Track, 314); // the UCS-4 record is passed over
    EXPECT_EQ(r.Identifier, "GS Identifier");
    EXPECT_EQ(r.Family, "GS Name Order"); // not the Macintosh or German family
    EXPECT_EQ(r.FontFamilysize, 13);
    EXPECT_EQ(r.SubFamily, "Regular");
    EXPECT_EQ(r.FontName, "GS Name Order Regular"); // the first accepted full name wins
    // ... while the platform, encoding, language and size come from the last accepted one.
    EXPECT_EQ(r.PlatformID, 3);
    EXPECT_EQ(r.EncodingID, 1);
    EXPECT_EQ(r.LanguageID, 3084);
    EXPECT_EQ(r.FontNameSize, 12);           // "Nom canadien"
    EXPECT_EQ(r.Company, "Fonderie Canada"); // an empty string does not fill a field
    // U+00A9 stays itself; of U+0141 and U+017A only the low bytes 'A' and 'z' remain; of
    // U+4E2D both bytes are printable ASCII and stay ('N', '-').
    EXPECT_EQ(r.Copyright, "\u00a9 2024 Fixture Foundry");
    EXPECT_EQ(r.Designer, "A\u00f3dz N-");
}

TEST(hhTTFinfo, TwoFullNamesKeepTheFirstTextAndTheLastLanguage) {
    const Reading reading = readNames((kFixtures / "names_two_full.ttf").string());
    const tTTFList& r = reading.record;
    EXPECT_EQ(reading.errorNum, 0);
    EXPECT_EQ(r.FontName, "GS First Full Name");
    EXPECT_EQ(r.LanguageID, 2057);
    EXPECT_EQ(r.FontNameSize, 20); // "GS British Full Name"
    EXPECT_EQ(r.Family, "GS Two Names");
    EXPECT_EQ(r.FontFamilysize, 15); // "GS Two Names UK"
    EXPECT_EQ(r.Track, 304);
}

TEST(hhTTFinfo, LongStringsAreCutTo1020Bytes) {
    const Reading reading = readNames((kFixtures / "names_long.ttf").string());
    std::string expected = "GS Long ";
    while (expected.size() < 510)
        expected += "abcdefghij";
    expected.resize(510);
    EXPECT_EQ(reading.errorNum, 0);
    EXPECT_EQ(reading.record.FontName, expected);
    EXPECT_EQ(reading.record.FontNameSize, 510);
}

TEST(hhTTFinfo, FileWithoutNameTableGives100) {
    const std::string path = (kFixtures / "no_name_table.ttf").string();
    const Reading reading = readNames(path);
    EXPECT_EQ(reading.errorNum, 100);
    EXPECT_EQ(reading.record.Track, 2);
    EXPECT_EQ(reading.record.FileSize, static_cast<std::int32_t>(fs::file_size(path)));
    expectNoNames(reading.record);
}

// A device of endless zeros would keep the table walk going forever, and a FIFO would block
// the open until a writer comes.
TEST(hhTTFinfo, AnythingButARegularFileReadsAsEmpty) {
    const glyphscope::testing::TempFolder scratch;
    const std::string fifo = scratch.file("hhTTFinfo-fifo.ttf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), scratch.path().string(), fifo}) {
        const Reading reading = readNames(path);
        EXPECT_EQ(reading.errorNum, 100) << path;
        EXPECT_EQ(reading.record.FileSize, 0) << path;
    }
    ::unlink(fifo.c_str());
}

TEST(hhTTFinfo, FileCutInsideTheNameRecordsGives100) {
    const Reading reading = readNames((kFixtures / "truncated.ttf").string());
    EXPECT_EQ(reading.errorNum, 100);
    EXPECT_EQ(reading.record.Track, 3);
    expectNoNames(reading.record);
}

TEST(hhTTFinfo, AcceptedStringBeyondTheEndOfTheFileIsAnInputOutputError) {
    for (const char* name : {"name_offset_beyond_eof.ttf", "name_length_beyond_eof.ttf"}) {
        SCOPED_TRACE(name);
        tTTFList record;
        std::uint16_t errorNum = 0;
        try {
            ThhTTFinfo().GetTTFinfo((kFixtures / name).string(), &record, errorNum);
            ADD_FAILURE() << "no error raised";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Io);
        }
        EXPECT_EQ(record.Family, "Raw Family"); // the record before it was read
        EXPECT_EQ(record.Track, 302);
    }
}

TEST(hhTTFinfo, PassedOverRecordsAreNeverRead) {
    const Reading reading = readNames((kFixtures / "name_rejected_beyond_eof.ttf").string());
    EXPECT_EQ(reading.errorNum, 0);
    EXPECT_EQ(reading.record.FontName, "Raw Full");
    EXPECT_EQ(reading.record.Track, 302);
}

// Every cut of a real font through its table directory and naming table either reads what is
// there (0), runs into the end (100) or raises the input/output error of a string beyond the end.
TEST(hhTTFinfo, EveryTruncationEndsInAnOrderlyWay) {
    const fs::path source = kFixtures / "names_order.ttf";
    std::ifstream in(source, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    const glyphscope::testing::TempFolder scratch;
    const fs::path cut = scratch / "hhTTFinfo-cut.ttf";
    std::ofstream(cut, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    int completed = 0, ranOut = 0, raised = 0;
    // Largest first, so that each cut only shrinks the file.
    for (std::size_t size = bytes.size(); size-- > 0;) {
        fs::resize_file(cut, size);
        tTTFList record;
        std::uint16_t errorNum = 0;
        try {
            ThhTTFinfo().GetTTFinfo(cut.string(), &record, errorNum);
            ASSERT_TRUE(errorNum == 0 || errorNum == 100) << "size " << size;
            (errorNum == 0 ? completed : ranOut) += 1;
        } catch (const Error& error) {
            ASSERT_EQ(error.kind(), ErrorKind::Io) << "size " << size;
            ++raised;
        }
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(ranOut, 0);
    EXPECT_GT(raised, 0);
}

TEST(hhTTFinfo, FileAttributes) {
    const glyphscope::testing::TempFolder scratch;
    const fs::path& folder = scratch.path();
    struct Case {
        const char* name;
        bool writable;
        std::uint16_t attributes;
    };
    for (const Case& c : {Case{"plain.ttf", true, 32}, Case{"locked.ttf", false, 33},
                          Case{".hidden.ttf", true, 34}, Case{".both.ttf", false, 35}}) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / c.name;
        fs::copy_file(kFixtures / "names_two_full.ttf", path, fs::copy_options::overwrite_existing);
        fs::permissions(path, fs::perms::owner_write,
                        c.writable ? fs::perm_options::add : fs::perm_options::remove);
        const Reading reading = readNames(path.string());
        EXPECT_EQ(reading.errorNum, 0);
        EXPECT_EQ(reading.record.FileAttribs, c.attributes);
        EXPECT_EQ(reading.record.FileCalled, c.name);
    }
}

} // namespace
} // namespace glyphscope
