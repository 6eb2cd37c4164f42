// While one lives, the signals it names end the app the way quit does, so what
// it holds is committed rather than lost with the process. A signal set to be
// ignored when it starts (nohup) stays ignored.
#pragma once

#include <csignal>
#include <initializer_list>
#include <vector>

namespace platform {

class StopSignals {
public:
    // With endInput, a signal also points standard input at /dev/null: a
    // driver blocked reading its next command, or about to, meets the end of
    // its input at once instead of waiting for a line that never comes.
    explicit StopSignals(std::initializer_list<int> signals, bool endInput = false);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals came since this was made.
    static bool heard();

private:
    struct Installed {
        int signal;
        struct sigaction previous;
    };
    std::vector<Installed> installed_;
};

}  // namespace platform
