#pragma once

// Ctrl+C or a termination request as a command's stop request: the long work stops at its next
// step and the process ends in order, with its own exit code; a second one ends it at once.

namespace glyphscope::cli {

// From now on an interrupt or termination request is noted instead of ending the process.
void stopOnInterrupt();

// Whether one was noted.
bool interruptRequested();

} // namespace glyphscope::cli
