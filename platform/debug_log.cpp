/*
 * Keeps the newest log lines within a byte limit and hands out those not yet taken, all under one
 * mutex.
 */
#include "platform/debug_log.hpp"

#include <algorithm>
#include <cstdio>

namespace platform {

void DebugLog::write(std::string line) {
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    bytes_ += line.size();
    lines_.push_back(std::move(line));
    while (bytes_ > kKeptBytes && lines_.size() > 1) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
    }
}

std::vector<std::string> DebugLog::takeNew() {
    std::lock_guard lock(mutex_);
    // Converts a count since the first line ever into an index into lines_: with 4 taken and 2
    // dropped, reading starts at index 2; with 6 dropped it starts at 0.
    const size_t from = std::max(taken_, dropped_) - dropped_;
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(from), lines_.end());
    taken_ = dropped_ + lines_.size();
    return out;
}

std::vector<std::string> DebugLog::all() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

}  // namespace platform
