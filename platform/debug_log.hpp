// The app's debug log: plain lines, kept so tests and the driver can read
// what was written since they last looked; also echoed to stderr when asked.
// Only a tail is kept, so a long session does not grow it without end.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DebugLog {
public:
    // The bytes of text kept; the oldest lines go first, the newest always stays.
    static constexpr size_t kKeptBytes = 256 * 1024;

    explicit DebugLog(bool echo = false) : echo_(echo) {}

    // Safe from any thread: the analytics check completes on a worker.
    void write(std::string line);

    // The lines written since the last call, as far as they are still kept.
    std::vector<std::string> takeNew();
    // Every line still kept.
    std::vector<std::string> all() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    size_t bytes_ = 0;    // text in lines_
    size_t dropped_ = 0;  // lines written and no longer kept
    size_t taken_ = 0;    // lines written and taken, counted from the first ever
    bool echo_;
};

}  // namespace platform
