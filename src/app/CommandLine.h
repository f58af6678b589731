#pragma once

#include <QStringList>

namespace glyphscope {

// The desktop program's command line: `glyphscope [PICTURE...]`, with --help and --version.
// Returns the pictures as absolute paths, so that a running instance they are handed to finds
// them whatever its own working folder. --help and --version print and end the process.
QStringList picturesFromCommandLine(const QStringList& arguments);

} // namespace glyphscope
