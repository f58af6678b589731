/*
 * Sets one handler for SIGINT and SIGTERM that only sets a sig_atomic_t flag, which
 * interruptRequested polls. SA_RESETHAND restores the default action, so a second signal ends the
 * process at once.
 */
#include "cli/Interrupt.h"

#include <csignal>

namespace glyphscope::cli {
namespace {

// Set from the signal handler and read from normal code, so it is a volatile sig_atomic_t.
volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int) {
    interrupted = 1;
}

} // namespace

void stopOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool interruptRequested() {
    return interrupted != 0;
}

} // namespace glyphscope::cli
