/*
 * Divides the ticks elapsed since construction by a frequency read once.
 */
#include "platform/sdl/sdl_clock.hpp"

#include <SDL.h>

namespace platform::sdl {

SdlClock::SdlClock()
    : start_(SDL_GetPerformanceCounter()), perSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

// Subtracting as integers first keeps large counter values from losing precision.
double SdlClock::now() const { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / perSecond_; }

}  // namespace platform::sdl
