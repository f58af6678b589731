// The records of CBase.DAT as readers take them: a damaged record is told from a sound one by
// what it holds, a damaged file is counted as such, and a huge one is never read whole.

#include "engine/fontdb/DatabaseRecords.h"

#include "engine/fontdb/DatabaseFile.h"
#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace glyphscope;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

const CompRecValues kDejaVu{"DejaVu Sans", "Swiss", "Regular", "/fonts/DejaVuSans.ttf", "3", "400"};

std::string recordBytes(const CompRecValues& values) {
    TCompRec record;
    record.SetCompRecVals(values);
    return std::string(reinterpret_cast<const char*>(record.bytes().data()), TCompRec::kSize);
}

// The paths of the sound records, and the tally.
std::pair<std::vector<std::string>, RecordTally> readBack(const fs::path& file) {
    const DatabaseFile database(file, DatabaseAccess::ReadOnly);
    std::vector<std::string> paths;
    const RecordTally tally = forEachSoundRecord(
        database, [&](int, const CompRecValues& record) { paths.push_back(record.filePath); });
    return {paths, tally};
}

} // namespace

TEST(SoundRecord, WhatTheProgramWritesIsSoundAndEveryDamagedFieldIsCaught) {
    const auto sound = [](const CompRecValues& values) {
        TCompRec record;
        record.SetCompRecVals(values);
        return isSoundRecord(record);
    };
    EXPECT_TRUE(sound(kDejaVu));
    // A file that could not be loaded is recorded without a face name, type and weight 0.
    EXPECT_TRUE(sound({"", "Dontcare", "Regular", "/fonts/broken.ttf", "0", "0"}));
    EXPECT_TRUE(sound({"Caf\xC3\xA9 Bold", "Decorative", "Bold Italic", "/f/c.ttc", "7", "50"}));

    struct Case {
        const char* label;
        std::string CompRecValues::*member;
        std::string value;
    };
    const Case damaged[] = {
        {"control character in the name", &CompRecValues::fontName, "Dejavu\tSans"},
        {"name that is not UTF-8", &CompRecValues::fontName, "Dejavu \xFF"},
        {"unknown family", &CompRecValues::family, "Sw1ss"},
        {"no family", &CompRecValues::family, ""},
        {"unknown style", &CompRecValues::style, "Oblique"},
        {"unknown type code", &CompRecValues::fontType, "6"},
        {"type that is no number", &CompRecValues::fontType, "x"},
        {"weight that is no number", &CompRecValues::weight, "4o0"},
        {"weight above the filter's", &CompRecValues::weight, "1100"},
        {"no weight", &CompRecValues::weight, ""},
        {"no path", &CompRecValues::filePath, ""},
        {"relative path", &CompRecValues::filePath, "fonts/DejaVuSans.ttf"},
        {"zero byte in the path", &CompRecValues::filePath, std::string("/fonts/a\0b.ttf", 14)},
    };
    for (const Case& c : damaged) {
        CompRecValues values = kDejaVu;
        values.*c.member = c.value;
        EXPECT_FALSE(sound(values)) << c.label;
    }
    TCompRec record;
    record.SetCompRecVals(kDejaVu);
    record.bytes()[TCompRec::kStyle.offset] = 21; // one past its field
    EXPECT_FALSE(isSoundRecord(record)) << "length past its field";
    EXPECT_FALSE(isSoundRecord(TCompRec(TCompRec::Bytes{}))) << "zeros, as of a sparse file";
}

TEST(DatabaseRecords, DamagedFilesAreCountedNotRead) {
    std::mt19937 random(7);
    std::string noise(341 * TCompRec::kSize, '\0');
    for (char& byte : noise)
        byte = char(random());
    // Records written 300 bytes apart, as by a program with another record size.
    std::string otherSize;
    for (int i = 0; i < 10; ++i)
        otherSize += recordBytes(kDejaVu) + std::string(7, '\0');
    const std::string sound = recordBytes(kDejaVu);
    CompRecValues second = kDejaVu;
    second.filePath = "/fonts/second.ttf";

    struct Case {
        const char* label;
        std::string content;
        int records;
        int damaged;
        std::vector<std::string> paths; // of the records handed on
    };
    const Case cases[] = {
        {"random bytes", noise, 341, 341, {}},
        {"all 0xFF", std::string(20 * TCompRec::kSize, '\xFF'), 20, 20, {}},
        {"records of another size", otherSize, 10, 9, {kDejaVu.filePath}},
        {"a damaged record among sound ones",
         sound + std::string(TCompRec::kSize, 'x') + recordBytes(second),
         3,
         1,
         {kDejaVu.filePath, second.filePath}},
        // A file cut in the middle of a record: the whole records read as ever.
        {"a trailing partial record", sound + sound.substr(0, 100), 1, 0, {kDejaVu.filePath}},
        {"an empty file", "", 0, 0, {}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const fs::path file = folder / "CBase.DAT";
        glyphscope::testing::writeFile(file, c.content);
        const auto [paths, tally] = readBack(file);
        EXPECT_EQ(tally.records, c.records) << c.label;
        EXPECT_EQ(tally.damaged, c.damaged) << c.label;
        EXPECT_EQ(tally.allDamaged(), c.damaged > 0 && c.damaged == c.records) << c.label;
        EXPECT_EQ(paths, c.paths) << c.label;
    }
    EXPECT_EQ(damagedDatabaseText("/d/CBase.DAT", {341, 341, false}),
              "The font database /d/CBase.DAT is damaged: 341 of 341 records cannot be read and "
              "are skipped.");
}

// A sparse file of any size costs no disk; reading it whole would cost its size in memory.
TEST(DatabaseRecords, AHugeFileIsReadABlockAtATimeOrNotAtAll) {
    TempFolder folder;
    const fs::path file = folder / "CBase.DAT";
    const auto sparse = [&](std::uint64_t bytes) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t(bytes)), 0);
        ::close(fd);
    };

    // Past the cap: damaged as a whole, at once, without a byte read.
    sparse(1ull << 30);
    const auto start = std::chrono::steady_clock::now();
    const auto [paths, tally] = readBack(file);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(tally.oversized);
    EXPECT_EQ(tally.records, int((1ull << 30) / TCompRec::kSize));
    EXPECT_TRUE(tally.allDamaged());
    EXPECT_EQ(damagedDatabaseText("/d/CBase.DAT", tally),
              "The font database /d/CBase.DAT is damaged: it holds 3664647 records, more than any "
              "font database (1000000 at most), and is not read.");

    // Below it: read through within far less memory than the file's size.
    const int records = 400'000; // 117 MB
    sparse(std::uint64_t(records) * TCompRec::kSize + 17);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        std::ifstream status("/proc/self/statm");
        std::size_t pages = 0;
        status >> pages;
        limit.rlim_cur = pages * std::size_t(::sysconf(_SC_PAGESIZE)) + (64u << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        try {
            const auto [read, counted] = readBack(file);
            ::_exit(read.empty() && counted.records == records && counted.damaged == records &&
                            !counted.oversized
                        ? 0
                        : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
