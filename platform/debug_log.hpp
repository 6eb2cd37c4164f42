// The app's debug log: plain lines, kept so tests and the driver can read
// what was written since they last looked; also echoed to stderr when asked.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DebugLog {
public:
    explicit DebugLog(bool echo = false) : echo_(echo) {}

    // Safe from any thread: the analytics check completes on a worker.
    void write(std::string line);

    // The lines written since the last call.
    std::vector<std::string> takeNew();
    // Every line since start.
    std::vector<std::string> all() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    bool echo_;
};

}  // namespace platform
