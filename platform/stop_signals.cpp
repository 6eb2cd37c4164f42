#include "platform/stop_signals.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

volatile std::sig_atomic_t stopHeard = 0;
volatile std::sig_atomic_t inputToEnd = -1;  // a descriptor of /dev/null, or -1

// Only what is safe in a handler: a flag, and dup2 over standard input.
void onStop(int) {
    stopHeard = 1;
    if (inputToEnd >= 0) dup2(inputToEnd, STDIN_FILENO);
}

}  // namespace

StopSignals::StopSignals(std::initializer_list<int> signals, bool endInput) {
    stopHeard = 0;
    if (endInput) inputToEnd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a read it interrupts returns rather than waiting on
    for (int signal : signals) {
        Installed entry{signal, {}};
        if (sigaction(signal, nullptr, &entry.previous) != 0 || entry.previous.sa_handler == SIG_IGN) continue;
        if (sigaction(signal, &action, nullptr) == 0) installed_.push_back(entry);
    }
}

StopSignals::~StopSignals() {
    for (const Installed& entry : installed_) sigaction(entry.signal, &entry.previous, nullptr);
    if (inputToEnd >= 0) close(inputToEnd);
    inputToEnd = -1;
    stopHeard = 0;  // heard by this run only
}

bool StopSignals::heard() { return stopHeard != 0; }

}  // namespace platform
