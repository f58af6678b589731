#pragma once

#include "engine/common/Messages.h"
#include "platform/Error.h"

namespace glyphscope {

// The typed error of an engine failure the user is told about in the table's own words.
inline Error messageError(ErrorKind kind, MessageId id,
                          std::initializer_list<std::string_view> values = {}) {
    return Error(kind, formatMessage(id, values));
}

} // namespace glyphscope
