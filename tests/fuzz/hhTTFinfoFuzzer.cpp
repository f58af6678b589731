// Feeds arbitrary bytes to the naming-table reader as a font file. The reader must end every
// input with ErrorNum 0 or 100 or with an input/output error, never read outside its buffers.

#include "MemoryFile.h"
#include "engine/fontfiles/hhTTFinfo.h"
#include "platform/Error.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static glyphscope::fuzzing::MemoryFile file("hhTTFinfo-input");
    const std::string& path = file.write(data, size);
    glyphscope::tTTFList record;
    std::uint16_t errorNum = 0;
    try {
        glyphscope::ThhTTFinfo().GetTTFinfo(path, &record, errorNum);
    } catch (const glyphscope::Error& error) {
        if (error.kind() != glyphscope::ErrorKind::Io)
            std::abort();
        return 0;
    }
    if (errorNum != 0 && errorNum != 100)
        std::abort();
    return 0;
}
