#include "platform/sdl/display.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace platform::sdl {

namespace {

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

Display::Display() {
    // Started already: starting it again would race the audio device's opening on its worker.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    std::string x = variable("DISPLAY"), wayland = variable("WAYLAND_DISPLAY"), driver = variable("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Left to itself SDL would settle for a window nobody sees (its offscreen driver),
    // after each display library it tried had its say on stderr: only those named are tried.
    if (driver.empty()) {
        if (x.empty() && wayland.empty()) throw NoDisplay("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x.empty() ? "wayland" : wayland.empty() ? "x11" : "x11,wayland");
    }
#endif
    // The Android back button comes as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (started_) return;
    std::string why = SDL_GetError(), tried;
    for (const auto& [name, value] : {std::pair{"DISPLAY", x}, {"WAYLAND_DISPLAY", wayland}, {"SDL_VIDEODRIVER", driver}})
        if (!value.empty()) tried += (tried.empty() ? "" : ", ") + std::string(name) + "=" + value;
    throw NoDisplay("no display could be opened (" + tried + "): " + why);
}

Display::~Display() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform::sdl
