#include "platform/debug_log.hpp"

#include <cstdio>

namespace platform {

void DebugLog::write(std::string line) {
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
}

std::vector<std::string> DebugLog::takeNew() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

std::vector<std::string> DebugLog::all() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

}  // namespace platform
