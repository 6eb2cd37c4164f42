// SDL's video and events, started before the rest of the app so that a
// machine without a display is told so at once, before any setting is read
// or written. A Window holds one too, which leaves the subsystem to the one
// that started it.
#pragma once

#include <stdexcept>

namespace platform::sdl {

// No window can be opened: there is no display to reach.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Display {
public:
    // Throws NoDisplay, naming the cause, when SDL finds no video device.
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    bool started_ = false;
};

}  // namespace platform::sdl
