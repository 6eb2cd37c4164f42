// Turns SDL events into the engine's input: mouse clicks and touches as
// taps in reference coordinates, drags and the wheel as scrolls, Escape and
// the Android back key as the back key, window focus and minimising as the
// focus and pause notifications, and the close button as quit.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine.hpp"
#include "platform/sdl/viewport.hpp"

union SDL_Event;

namespace platform::sdl {

class InputRouter {
public:
    explicit InputRouter(Engine& engine) : engine_(engine) {}

    // One event; the window's size (in the coordinates SDL reports pointers in) maps its points.
    void handle(const SDL_Event& event, int windowW, int windowH);
    // After each engine frame: a back key released before the engine saw it down goes up now.
    void afterFrame();

    bool quit() const { return quit_; }
    bool backHeld() const { return backDown_; }
    // Minimised or in the background.
    bool paused() const { return paused_; }
    // Whether the window needs drawing again although the model is the same; clears the flag.
    bool takeRedraw();

    // How far a press may move and still be a tap, in reference pixels.
    static constexpr float kDragThreshold = 12;
    // Reference pixels scrolled per wheel notch.
    static constexpr float kWheelStep = 80;

private:
    void press(float x, float y, const Viewport& view);
    void move(float x, float y, const Viewport& view);
    void release(float x, float y, const Viewport& view);
    void setBack(bool down);
    void setPaused(bool paused);

    Engine& engine_;
    bool quit_ = false;
    bool redraw_ = false;
    bool backDown_ = false;
    bool backReleasePending_ = false;
    long backDownFrame_ = 0;
    bool paused_ = false;
    // The pointer gesture in progress: where it began, where it was last, and whether it became a drag.
    bool pressed_ = false;
    bool dragging_ = false;
    Point start_, last_;
    std::optional<int64_t> finger_;
};

}  // namespace platform::sdl
