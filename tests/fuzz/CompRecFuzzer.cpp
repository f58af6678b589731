// Feeds arbitrary bytes to the database reader as CBase.DAT. Every whole record must read back,
// pass or fail the filter without reading outside the record, and write back unchanged; the
// trailing partial record must be ignored.

#include "MemoryFile.h"
#include "engine/fontdb/DatabaseFile.h"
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
    for (int i = 0; i < count; ++i) {
        const CompRecValues values = database.read(i);
        (void)filter.CompareFontFromDatabase(values);
        TCompRec rewritten;
        rewritten.SetCompRecVals(values);
        if (!(rewritten.values() == values))
            std::abort();
    }
    return 0;
}
