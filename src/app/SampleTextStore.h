#pragma once

#include <QString>

namespace glyphscope {

// The sample text of the previews, kept between runs under the key "Sampletext" of the
// per-user file ~/.config/Corvane/Glyphscope4.conf (which stands in for the registry).
namespace SampleTextStore {

inline const QString kDefaultText = QStringLiteral("SAMPLE abcd");

// The stored text; kDefaultText when it is missing, empty or cannot be read.
QString read();
// Stores text; a store that cannot be written is skipped without a report.
void write(const QString& text);

} // namespace SampleTextStore
} // namespace glyphscope
