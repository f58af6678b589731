/*
 * Writes a damaged-database report on stderr with the rebuild hint appended. It returns true only
 * when every record is damaged, so partial damage warns without failing the command.
 */
#include "cli/DamagedDatabase.h"

#include "engine/common/Messages.h"

#include <cstdio>

namespace glyphscope::cli {

std::string withRebuildHint(const std::string& text) {
    return text + " " + std::string(messageText(MessageId::RebuildDatabaseWithCommand));
}

bool reportDamagedDatabase(const char* command, const std::filesystem::path& path,
                           const RecordTally& tally) {
    if (!tally.anyDamaged())
        return false;
    std::fprintf(stderr, "glyphscope-cli %s: %s\n", command,
                 withRebuildHint(damagedDatabaseText(path, tally)).c_str());
    return tally.allDamaged();
}

} // namespace glyphscope::cli
