#pragma once

// Adding the new font files of one folder (no subfolders) to the database.

#include "fontdb/BuildCallbacks.h"

#include <string>

namespace glyphscope {

class DatabaseFile;
class FontRegistry;

struct AddResult {
    int found = 0; // candidate files in the folder
    int added = 0; // candidates that were not yet in the database
};

// "No font files found in selected folder!", "All font files from selected folder are
// already included in database!" or "<added> new fonts add in database!".
std::string addResultMessage(const AddResult& result);

// Appends a record for every candidate of folder whose path is not yet recorded (compared
// without regard to case). The result message goes to callbacks.showAddResult however the
// add ends; an error (a failed write) ends the scan and is then passed on.
AddResult AddFontscompdatabase(DatabaseFile& database, FontRegistry& registry,
                               const std::string& folder, DatabaseBuildCallbacks& callbacks);

} // namespace glyphscope
