#pragma once

// What the command line says of a damaged font database: the damage and how to rebuild it, on
// stderr, so that rows on stdout stay rows.

#include "engine/fontdb/DatabaseRecords.h"

#include <filesystem>

namespace glyphscope::cli {

// Says "glyphscope-cli <command>: The font database ... is damaged ... Rebuild it with ..." when
// tally has damage; true when not one record could be used (the command then fails).
bool reportDamagedDatabase(const char* command, const std::filesystem::path& path,
                           const RecordTally& tally);

// The text of a refusal the engine gave for a damaged database, with how to rebuild it.
std::string withRebuildHint(const std::string& text);

} // namespace glyphscope::cli
