#pragma once

// Adding the new font files of one folder (no subfolders) to the database.

#include "engine/common/JobControl.h"
#include "engine/fontdb/DatabaseBuildView.h"

#include <string>

namespace glyphscope {

class DatabaseFile;
class FontRegistry;

struct AddResult {
    int found = 0;   // candidate files in the folder
    int added = 0;   // records written for candidates that were not yet in the database
    int refused = 0; // candidates whose path is too long for a record
};

// "No font files found in selected folder!", "All font files from selected folder are
// already included in database!" or "<added> new fonts add in database!"; then, when some
// were refused, a line that counts them.
std::string addResultMessage(const AddResult& result);

// Appends a record for every candidate of folder whose path is not yet recorded (compared
// without regard to case) and fits a record. The result message, with the number of records
// truly written, goes to view.showAddResult however the add ends; an error (a failed write,
// which leaves no part of a record behind) ends the scan and is then passed on. A stop ends the
// scan as well and keeps what was added. A database that cannot be read, or is damaged
// (DamagedDatabaseError), is refused before anything is written or said.
AddResult AddFontscompdatabase(DatabaseFile& database, FontRegistry& registry,
                               const std::string& folder, JobControl& job, DatabaseBuildView& view);

} // namespace glyphscope
