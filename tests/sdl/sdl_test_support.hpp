// What the SDL backend's tests share: dummy video and audio drivers, a
// resource folder with a few pictures, the fonts, a probe component, a small
// app on a test layout, and pixel counting on a drawn picture.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.hpp"
#include "platform/layout.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/offscreen_shot.hpp"

namespace sdl_test {

// Dummy video and audio drivers, set before anything starts SDL.
void useDummyDrivers();

// One font library for the whole test program; its reports are collected.
platform::sdl::FontLibrary& fonts();
const std::vector<std::string>& fontReports();

// A folder with signs/T_1.png (opaque red), T_2.png (opaque blue), T_512.png and T_512b.png
// (opaque green and blue, 512 px; the others are 64 px), ui/white.png (opaque white) and sounds/beep.wav.
const std::filesystem::path& resourceFolder();

// Records what the engine tells it and does what a test asks.
struct ProbeLog {
    int presses = 0;
    std::vector<bool> focus, pause;
    int frames = 0;
    int backWentDown = 0, backHeld = 0;  // frames in which the back key went down, and was down
};

// The component "probe" over one ProbeLog: operation "press" counts (and
// quits when quitOnPress), "mute" pauses all audio; it quits after
// quitAfterFrames frames when that is set, and keepBusy keeps a continuation
// waiting so the engine counts as animating.
struct Probe {
    ProbeLog log;
    int quitAfterFrames = 0;
    bool quitOnPress = false;
    bool keepBusy = false;
    platform::ComponentRegistry components;
    Probe();
};

// The app of one test: a Host on a fresh data folder over the given screens.
class TestApp {
public:
    TestApp(platform::LayoutRegistry layouts, Probe& probe, std::string screen, platform::Clock& clock,
            platform::AudioOutput& audio);
    ~TestApp();
    platform::Engine& engine() { return host_->engine(); }
    platform::Host& host() { return *host_; }

private:
    std::filesystem::path dataDir_;
    platform::LayoutRegistry layouts_;
    std::unique_ptr<platform::Host> host_;
};

// A layout of one screen: a root of the background colour with the nodes given, and the probe on the root.
platform::LayoutRegistry screen(const std::string& name, std::vector<platform::LayoutNode> nodes,
                                platform::Color background = {1, 1, 1, 1});

struct Rgba {
    Uint8 r, g, b, a;
};
Rgba pixel(SDL_Surface* s, int x, int y);

// Pixels inside r (whole pixels, clipped to the surface) that differ from the colour.
int countOther(SDL_Surface* s, SDL_Rect r, Rgba colour, int tolerance = 24);
// The smallest rectangle holding every pixel of r that differs from the colour (w 0 when none).
SDL_Rect otherBounds(SDL_Surface* s, SDL_Rect r, Rgba colour, int tolerance = 24);
// Pixels of the whole surface outside every one of rects that differ from the colour.
int countOtherOutside(SDL_Surface* s, const std::vector<SDL_Rect>& rects, Rgba colour, int tolerance = 24);

SDL_Rect pixels(const platform::Rect& r);

}  // namespace sdl_test
