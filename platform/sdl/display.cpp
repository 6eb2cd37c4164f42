#include "platform/sdl/display.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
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
    // Left to itself SDL would settle on its offscreen driver: a window nobody sees.
    if (x.empty() && wayland.empty() && driver.empty())
        throw NoDisplay("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // The Android back button comes as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string why = started_ ? "" : SDL_GetError();
    if (started_ && driver.empty() && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        started_ = false;
        why.clear();
    }
    if (started_) return;
    std::string tried;
    for (const auto& [name, value] : {std::pair{"DISPLAY", x}, {"WAYLAND_DISPLAY", wayland}, {"SDL_VIDEODRIVER", driver}})
        if (!value.empty()) tried += (tried.empty() ? "" : ", ") + std::string(name) + "=" + value;
    throw NoDisplay("no display could be opened (" + tried + ")" + (why.empty() ? "" : ": " + why));
}

Display::~Display() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform::sdl
