/*
 * Checks the fixed-size record file that holds the font database: how one TCompRec lays out its
 * six length-prefixed text fields, and how DatabaseFile creates, counts, appends, reads, empties,
 * refuses and reopens such a file. Each test works in its own TempFolder. Records go in through
 * WriteNewCompRec or SetCompRecVals and come back through read or values(), so most checks are
 * round trips against kDejaVu. Failures surface as Error, or DatabaseWriteError for a failed
 * append, and carry the path and the system's message.
 */
#include "engine/fontdb/DatabaseFile.h"

#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace glyphscope;
using glyphscope::testing::FileSizeLimit;
using glyphscope::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Every value fits its field, so this record is stored unchanged; its lengths 11, 5, 7, 21, 1 and
// 3 are the length bytes the layout test expects.
const CompRecValues kDejaVu{"DejaVu Sans", "Swiss", "Regular", "/fonts/DejaVuSans.ttf", "3", "400"};

// Reads a field as stored: the byte at field.offset is the text's length and the text follows it;
// unlike values(), nothing here limits that length to the field's capacity.
std::string fieldText(const TCompRec& record, CompRecField field) {
    const auto* start = record.bytes().data() + field.offset;
    return std::string(reinterpret_cast<const char*>(start + 1), start[0]);
}

} // namespace

TEST(CompRec, FieldsSitAtTheirOffsetsWithZerosAfterTheText) {
    TCompRec record;
    record.bytes().fill(0xEE); // left-overs of an earlier record must not survive
    record.SetCompRecVals(kDejaVu);
    const auto& bytes = record.bytes();
    // The offsets follow from the capacities: name 0+1+40 puts family at 41, family 41+1+20 puts
    // style at 62, style 62+1+20 puts path at 83, path 83+1+200 puts type at 284, type 284+1+2
    // puts weight at 287, and weight ends at 287+1+5 = 293 = kSize.
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(std::memcmp(&bytes[1], "DejaVu Sans", 11), 0);
    EXPECT_EQ(bytes[41], 5);
    EXPECT_EQ(std::memcmp(&bytes[42], "Swiss", 5), 0);
    EXPECT_EQ(bytes[62], 7);
    EXPECT_EQ(bytes[83], 21);
    EXPECT_EQ(std::memcmp(&bytes[84], "/fonts/DejaVuSans.ttf", 21), 0);
    EXPECT_EQ(bytes[284], 1);
    EXPECT_EQ(bytes[285], '3');
    EXPECT_EQ(bytes[287], 3);
    EXPECT_EQ(std::memcmp(&bytes[288], "400", 3), 0);
    // No byte keeps the 0xEE fill, so SetCompRecVals writes the whole record, padding included,
    // and not just each text.
    for (std::size_t i = 0; i < TCompRec::kSize; ++i)
        EXPECT_NE(bytes[i], 0xEE) << "byte " << i;
    EXPECT_EQ(record.values(), kDejaVu);
}

TEST(CompRec, ValuesAreCutToCapacityAtACharacterBoundary) {
    struct Case {
        const char* label;
        // A member pointer lets one table aim each case at a different field of the same
        // CompRecValues.
        std::string CompRecValues::*member;
        CompRecField field;
        std::string value;
        std::string stored;
    };
    const std::string name45 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs";
    const std::string path250 = "/" + std::string(249, 'p');
    const std::string n38(38, 'n');
    // The name holds 40 bytes: 38 'n' plus one more 'n' leaves the two-byte character at bytes 39
    // and 40, one past the end, so it goes whole and 39 bytes remain; without that 'n' it ends at
    // byte 39 and stays. The family's 20 bytes take the 19 'f' but not the three-byte character
    // after them.
    const Case cases[] = {
        {"45-character name keeps 40", &CompRecValues::fontName, TCompRec::kFontName, name45,
         name45.substr(0, 40)},
        {"250-character path keeps 200", &CompRecValues::filePath, TCompRec::kFilePath, path250,
         path250.substr(0, 200)},
        {"two-byte character across the end goes whole", &CompRecValues::fontName,
         TCompRec::kFontName, n38 + "n\xC3\xA9x", n38 + "n"},
        {"two-byte character ending exactly at the end stays", &CompRecValues::fontName,
         TCompRec::kFontName, n38 + "\xC3\xA9x", n38 + "\xC3\xA9"},
        {"three-byte character across the end goes whole", &CompRecValues::family,
         TCompRec::kFamily, std::string(19, 'f') + "\xE2\x82\xAC", std::string(19, 'f')},
        {"weight of six digits keeps five", &CompRecValues::weight, TCompRec::kWeight, "123456",
         "12345"},
    };
    // Each case starts from kDejaVu, so only the field under test differs.
    for (const Case& c : cases) {
        CompRecValues values = kDejaVu;
        values.*c.member = c.value;
        TCompRec record;
        record.SetCompRecVals(values);
        // Both the raw bytes and the parsed value must show the same cut.
        EXPECT_EQ(fieldText(record, c.field), c.stored) << c.label;
        EXPECT_EQ(record.values().*c.member, c.stored) << c.label;
    }
}

TEST(CompRec, ADamagedLengthByteNeverReachesIntoTheNextField) {
    TCompRec record;
    record.SetCompRecVals(kDejaVu);
    record.bytes()[TCompRec::kFontType.offset] = 200; // capacity 2
    record.bytes()[TCompRec::kFontName.offset] = 255; // capacity 40
    // Length 200 is limited to the type's capacity of 2, so the read takes '3' and the zero after
    // it; 255 is limited to the name's 40, and the family still reads whole because neither read
    // passed its own field's end.
    const CompRecValues values = record.values();
    EXPECT_EQ(values.fontType, std::string("3\0", 2));
    EXPECT_EQ(values.fontName.size(), 40u);
    EXPECT_EQ(values.family, "Swiss");
}

TEST(DatabaseFile, IsCreatedEmptyAndRecordsRoundTripThroughReopening) {
    TempFolder folder;
    const auto path = folder / "CBase.DAT";
    CompRecValues second = kDejaVu;
    second.fontName = "Liberation Serif";
    second.filePath = "/fonts/LiberationSerif-Regular.ttf";
    {
        // Opening with the default access creates the file at once, before any record is written.
        DatabaseFile database(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(database.recordCount(), 0);
        database.WriteNewCompRec(kDejaVu);
        database.WriteNewCompRec(second);
    }
    // Two appends make exactly 2 * 293 = 586 bytes: the file has no header.
    EXPECT_EQ(std::filesystem::file_size(path), 2 * TCompRec::kSize);
    DatabaseFile database(path);
    EXPECT_EQ(database.recordCount(), 2);
    EXPECT_EQ(database.read(0), kDejaVu);
    EXPECT_EQ(database.read(1), second);
    // Valid indices run from 0 to recordCount() - 1; -1 and 2 both throw.
    for (int outside : {-1, 2})
        EXPECT_THROW(database.read(outside), Error) << outside;
}

TEST(DatabaseFile, TrailingPartialRecordIsNotCountedAndIsOverwrittenByTheNextRecord) {
    // 2930 is exactly 10 records of 293 bytes; 2931 adds one stray byte.
    for (std::size_t size : {2930u, 2931u}) {
        TempFolder folder;
        const auto path = folder / "CBase.DAT";
        glyphscope::testing::writeFile(path, std::string(size, 'x'));
        DatabaseFile database(path);
        // The count is the file size divided by kSize, rounded down, so the stray byte is not a
        // record.
        EXPECT_EQ(database.recordCount(), 10) << size;
        database.WriteNewCompRec(kDejaVu);
        // The append lands at 10 * 293 = 2930 and not at the file's end, so for 2931 the stray
        // byte is overwritten and both sizes end at 3223.
        EXPECT_EQ(std::filesystem::file_size(path), 2930u + TCompRec::kSize) << size;
        EXPECT_EQ(database.recordCount(), 11);
        EXPECT_EQ(database.read(10), kDejaVu);
    }
}

TEST(DatabaseFile, DeleteLeavesAnEmptyFileThatTakesNewRecords) {
    TempFolder folder;
    const auto path = folder / "CBase.DAT";
    DatabaseFile database(path);
    database.WriteNewCompRec(kDejaVu);
    database.WriteNewCompRec(kDejaVu);
    // Empties the file in place: it stays, at size 0, and the next append goes to offset 0.
    database.deletecompareDatabase();
    EXPECT_EQ(database.recordCount(), 0);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    database.WriteNewCompRec(kDejaVu);
    EXPECT_EQ(database.read(0), kDejaVu);
}

TEST(DatabaseFile, FailuresCarryThePathAndTheSystemsText) {
    TempFolder folder;
    // A regular file named Data makes creating Data/CBase.DAT fail with ENOTDIR.
    glyphscope::testing::writeFile(folder / "Data", "a file where the folder should be");
    const auto path = folder / "Data" / "CBase.DAT";
    try {
        DatabaseFile database(path);
        FAIL() << "opened a database below a regular file";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Io);
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::strerror(ENOTDIR)), std::string::npos) << message;
    }

    DatabaseFile database(folder / "CBase.DAT");
    // After close() the shown operations throw instead of reaching the file.
    database.close();
    EXPECT_THROW(database.WriteNewCompRec(kDejaVu), Error);
    EXPECT_THROW(database.recordCount(), Error);
}

TEST(DatabaseFile, AFailedWriteLeavesOnlyWholeRecords) {
    TempFolder folder;
    const auto path = folder / "CBase.DAT";
    DatabaseFile database(path);
    int written = 0;
    try {
        // The limit is 3 * 293 + 100 = 979 bytes: three appends end at 879, and the fourth would
        // end at 1172.
        const FileSizeLimit full(3 * TCompRec::kSize + 100); // room for 3.3 records
        for (; written < 5; ++written)
            database.WriteNewCompRec(kDejaVu);
        FAIL() << "the write past the end of the room went unreported";
    } catch (const DatabaseWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(std::strerror(EFBIG)), std::string::npos)
            << error.what();
    }
    // written stays at 3 because the throwing fourth call leaves the loop before ++written.
    EXPECT_EQ(written, 3);
    EXPECT_EQ(fs::file_size(path), 3 * TCompRec::kSize); // no part of the fourth
    EXPECT_EQ(database.read(2), kDejaVu);
}

TEST(DatabaseFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    const auto fifo = folder / "CBase.DAT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A plain open of a FIFO with no writer blocks, so if the database opened it before checking
    // its kind this test would hang instead of failing.
    for (const auto& [path, access] :
         {std::pair{fifo, DatabaseAccess::ReadOnly}, std::pair{fifo, DatabaseAccess::ReadWrite},
          std::pair{folder.path(), DatabaseAccess::ReadOnly}}) {
        try {
            DatabaseFile database(path, access);
            ADD_FAILURE() << path << " was opened as a database";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos)
                << error.what();
        }
    }
}

TEST(DatabaseFile, ReadingNeedsNoWriteAccessAndCreatesNothing) {
    TempFolder folder;
    const auto path = folder / "CBase.DAT";
    // A read-only open of a missing path gives an empty database and creates no file.
    const DatabaseFile missing(path, DatabaseAccess::ReadOnly);
    EXPECT_EQ(missing.recordCount(), 0);
    EXPECT_FALSE(fs::exists(path));

    {
        DatabaseFile database(path);
        database.WriteNewCompRec(kDejaVu);
        database.WriteNewCompRec(kDejaVu);
    }
    // The folder lets another user reach the file; the file lets only root write it.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // A user who may only read the file (root may write anything, so the child gives that up).
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // setgid comes before setuid because a process that has given up root can no longer change
        // its group; exit codes 100 to 103 each mark a different setup or read failure, none equal
        // to the expected 2.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        if (::access(path.c_str(), W_OK) == 0)
            ::_exit(101); // the file could be written after all: the case shows nothing
        try {
            // On success the exit status carries recordCount(), 2 here.
            const DatabaseFile database(path, DatabaseAccess::ReadOnly);
            ::_exit(database.read(1) == kDejaVu ? database.recordCount() : 102);
        } catch (...) {
            ::_exit(103);
        }
    }
    int status = 0;
    // The parent only passes if the child exited normally with the record count.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(DatabaseFile, AFileRenamedInPlaceIsSeenAfterReopening) {
    TempFolder folder;
    const auto path = folder / "CBase.DAT";
    // The reader opens before the file exists.
    DatabaseFile reader(path, DatabaseAccess::ReadOnly);
    EXPECT_FALSE(reader.reopenIfReplaced());
    {
        // commit() moves the replacement's file to path.
        DatabaseReplacement replacement(path);
        replacement.database().WriteNewCompRec(kDejaVu);
        replacement.commit();
    }
    // The reader keeps its old view, 0 records, until it reopens.
    EXPECT_EQ(reader.recordCount(), 0);
    // Reports true only when the file at path has changed since the last open; the next call, with
    // nothing new, gives false.
    EXPECT_TRUE(reader.reopenIfReplaced());
    EXPECT_EQ(reader.recordCount(), 1);
    EXPECT_FALSE(reader.reopenIfReplaced());
    // One entry in the folder means the replacement left no second file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "the new file was not renamed into place";
}
