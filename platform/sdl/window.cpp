#include "platform/sdl/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/input_router.hpp"
#include "platform/settings_store.hpp"
#include "platform/stop_signals.hpp"

namespace platform::sdl {

namespace {

// How long an idle app sleeps between frames when no event wakes it: long
// enough to leave the processor alone, short enough for the store's timed commits.
constexpr Uint32 kIdleWaitMs = 500;
// How long a frame after the first waits for the pictures it shows; what takes
// longer is drawn by the frame after it arrives.
constexpr double kPictureWait = 0.008;

}  // namespace

Window::Window(const WindowOptions& options, const ResourceFolder& resources, FontLibrary& fonts, Report report,
               const Engine* first) {
#if defined(__GLIBC__)
    // Pictures and their textures come and go as buffers of a megabyte or more. A fixed
    // threshold keeps them mapped on their own, so a freed one goes back to the system
    // at once; by default glibc raises the threshold after the first free and later
    // ones stay in the heap, which then only grows.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    RendererOptions drawing;
    drawing.pictureWait = kPictureWait;
    renderer_ = std::make_unique<Renderer>(nullptr, resources, fonts, std::move(report), drawing);
    // Read on the workers while the window and its renderer are made, which takes the longest.
    if (first) renderer_->prefetch(*first, options.width, options.height);
    // Hidden until its first frame is made, so it is not shown empty while its renderer is made.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!target_) target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!target_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    renderer_->attach(target_);
}

Window::~Window() {
    renderer_.reset();
    SDL_DestroyRenderer(target_);
    SDL_DestroyWindow(window_);
}

void Window::run(Engine& engine) {
    // SDL turns SIGINT and SIGTERM into a quit; a closed terminal (SIGHUP) ends
    // the app the same way.
    StopSignals hangup({SIGHUP});
    while (step(engine)) {
    }
    engine.services().store.commit();
}

bool Window::step(Engine& engine) {
    const Clock& clock = engine.services().clock;
    if (engine_ != &engine) {
        engine_ = &engine;
        input_ = std::make_unique<InputRouter>(engine);
        drawn_ = 0;
        busy_ = true;
        nextFrame_ = clock.now();
    }
    InputRouter& input = *input_;
    auto handle = [&](const SDL_Event& e) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input.handle(e, w, h);
    };
    auto done = [&] {
        if (StopSignals::heard()) engine.requestQuit();
        return input.quit() || engine.quitRequested();
    };
    if (done()) return false;
    // Shown as its first frame is made, which waits for what is left of its pictures:
    // the window is empty for that frame only, and what showing it brings is taken in
    // this step. Showing a shown window does nothing.
    if (draws_ == 0) SDL_ShowWindow(window_);

    SDL_Event e;
    if (busy_) {
        // Wait out the rest of this frame, taking events as they come.
        for (double left = nextFrame_ - clock.now(); left > 0 && !done(); left = nextFrame_ - clock.now())
            if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(left * 1000)))) handle(e);
    } else if (SDL_WaitEventTimeout(&e, kIdleWaitMs)) {
        handle(e);
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (done()) return false;

    uint64_t before = engine.revision();
    engine.runFrame();
    input.afterFrame();
    bool redraw = input.takeRedraw();
    double now = clock.now();
    if (!engine.screenReady()) {
        // A screen loaded at the end of this frame is shown once its start and first
        // frame steps ran, in the next frame, which comes at once.
        busy_ = true;
        nextFrame_ = now;
        return !done();
    }
    // Pictures read ahead (an animation's next one) are taken in without drawing again.
    bool lacked = renderer_->takeArrivedPictures();
    // A minimised window is not drawn; it is drawn afresh when restored.
    if (!input.paused() && (engine.revision() != drawn_ || redraw || lacked)) {
        renderer_->draw(engine);
        SDL_RenderPresent(target_);
        drawn_ = engine.revision();
        ++draws_;
    }
    // A frame that changed the model may lead to more.
    busy_ = !input.paused() && (engine.revision() != before || engine.animating() || input.backHeld() ||
                                renderer_->waitingForPictures());
    double period = 1.0 / std::max(1, engine.targetFrameRate());
    nextFrame_ = nextFrame_ + period < now ? now + period : nextFrame_ + period;
    return !done();
}

}  // namespace platform::sdl
