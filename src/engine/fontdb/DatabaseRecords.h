#pragma once

// The records of CBase.DAT as every reader takes them: front to back, a block at a time, with
// the damaged ones skipped and counted. The file has no header and no checksum, so a damaged
// file (random bytes, a file of records of another size, the zeros of a sparse file) reads as
// records all the same; what a record holds is checked instead, and a damaged file is said to
// be one rather than listed, counted and searched as garbage.

#include "engine/fontdb/CompRec.h"
#include "platform/Error.h"

#include <filesystem>
#include <functional>
#include <string>

namespace glyphscope {

class DatabaseFile;

// Whether the bytes can be a record this program wrote: every length within its field, a face
// name of printable UTF-8 text (or none, for a file that could not be loaded), a family and a
// style of the filter's, the type code 0 or one of the filter's, a weight of at most four
// digits up to 1000, and an absolute path.
bool isSoundRecord(const TCompRec& record);

// More records than any machine has font files: such a file is damaged (or sparse) as a whole
// and is not read at all.
inline constexpr int kMaxDatabaseRecords = 1'000'000;

struct RecordTally {
    int records = 0;        // whole records in the file; a trailing partial one is not counted
    int damaged = 0;        // records that are not sound (all of them in an oversized file)
    bool oversized = false; // more than kMaxDatabaseRecords: nothing was read

    int sound() const { return records - damaged; }
    bool anyDamaged() const { return damaged > 0; }
    // Not one record can be used, and the file is not merely empty.
    bool allDamaged() const { return damaged > 0 && damaged == records; }
};

// Hands every sound record to visit with its number in the file, in file order, and counts the
// damaged ones. Memory stays at one block of records however large the file is. An exception
// from visit (a stop) ends the reading and passes on; a failed read throws Error (Io).
RecordTally forEachSoundRecord(const DatabaseFile& database,
                               const std::function<void(int index, const CompRecValues&)>& visit);
// The tally alone.
RecordTally tallyRecords(const DatabaseFile& database);

// "The font database <path> is damaged: N of M records cannot be read and are skipped." (or
// that it is too large to be read) for a tally with damage. How to rebuild it is for the caller
// to add: the command line and the window say it in their own words.
std::string damagedDatabaseText(const std::filesystem::path& path, const RecordTally& tally);

// Fonts are not added to a damaged database: the new records would sit among garbage, and the
// paths already recorded, which an add must know to skip, cannot all be read.
class DamagedDatabaseError : public Error {
public:
    DamagedDatabaseError(const std::filesystem::path& path, const RecordTally& tally);
};

} // namespace glyphscope
