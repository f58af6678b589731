// Feeds arbitrary bytes to the database reader as CBase.DAT. Every whole record must be counted
// as sound or damaged, never both; a sound record must pass or fail the filter without reading
// outside the record and write back unchanged; the trailing partial record must be ignored.

#include "MemoryFile.h"
#include "engine/fontdb/DatabaseFile.h"
#include "engine/fontdb/DatabaseRecords.h"
#include "engine/fontdb/FontFilter.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glyphscope;
    static glyphscope::fuzzing::MemoryFile file("CBase-input");
    static const FontFilter filter;
    const DatabaseFile database(file.write(data, size));
    const int count = database.recordCount();
    if (count != static_cast<int>(size / TCompRec::kSize))
        std::abort();
    int visited = 0;
    const RecordTally tally = forEachSoundRecord(database, [&](int, const CompRecValues& values) {
        ++visited;
        (void)filter.CompareFontFromDatabase(values);
        TCompRec rewritten;
        rewritten.SetCompRecVals(values);
        if (!(rewritten.values() == values) || !isSoundRecord(rewritten))
            std::abort();
    });
    if (tally.records != count || visited != tally.sound() || tally.damaged < 0)
        std::abort();
    for (int i = 0; i < count; ++i)
        (void)database.read(i);
    return 0;
}
