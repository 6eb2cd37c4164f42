// The real clock of the SDL backend: the performance counter, in seconds
// since the clock was made.
#pragma once

#include <cstdint>

#include "platform/services.hpp"

namespace platform::sdl {

class SdlClock : public Clock {
public:
    SdlClock();
    double now() const override;

private:
    uint64_t start_;
    double perSecond_;
};

}  // namespace platform::sdl
