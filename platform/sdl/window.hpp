// The app's window: a resizable portrait window showing the reference space
// letterboxed, fed by the InputRouter and drawn by the Renderer. Frames run at
// the engine's target rate while something moves; an idle app waits for
// events and draws nothing. The window is shown with its first frame, which
// shows its screen as it will look, pictures and all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/renderer.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

class InputRouter;

struct WindowOptions {
    std::string title = "Road Sign Quiz";
    int width = 450;
    int height = 800;
};

class Window {
public:
    // Throws NoDisplay when there is no display, std::runtime_error when there is no
    // renderer for it. The pictures of first's screen, when given, are read while the
    // window opens, for its first frame.
    Window(const WindowOptions& options, const ResourceFolder& resources, FontLibrary& fonts,
           Report report = stderrReport(), const Engine* first = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the engine until the app or the user quits (a hangup signal counts as
    // quitting), then commits the store; frames are timed by the engine's clock.
    void run(Engine& engine);
    // One turn of run: waits for the next frame or an event, runs the frame and draws it
    // when something changed. False once the app or the user quit.
    bool step(Engine& engine);

    SDL_Window* handle() const { return window_; }
    Renderer& renderer() { return *renderer_; }
    // How many times the screen was drawn.
    long draws() const { return draws_; }

private:
    Display display_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    long draws_ = 0;
    // The loop's state between steps, for the engine it was started on.
    Engine* engine_ = nullptr;
    std::unique_ptr<InputRouter> input_;
    uint64_t drawn_ = 0;  // the revision on screen; none yet
    bool busy_ = true;    // something moves: frames at the target rate
    double nextFrame_ = 0;
};

}  // namespace platform::sdl
