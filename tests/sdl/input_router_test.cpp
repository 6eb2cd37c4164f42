/*
 * Feeds hand-built SDL events to the input router and checks what the engine makes of them. The
 * free helpers fill in an event, the Input fixture passes it to the router together with the
 * window size, and the probe's log then tells which presses, back key frames, focus and pause
 * changes got through. Pixel positions come from Viewport::fit, whose own numbers are checked
 * first, so the later tests can name places in the 720 x 1280 reference space.
 */
#include "platform/sdl/input_router.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "layouts/widgets.hpp"
#include "platform/sdl/viewport.hpp"
#include "sdl_test_support.hpp"

namespace {

using platform::LayoutNode;
using platform::sdl::InputRouter;
using platform::sdl::Point;
using platform::sdl::Viewport;

// SDL_Event is a union, so the type decides which member may be filled. Positions are cut to whole
// pixels, as SDL holds them: 562.5 becomes 562. A motion carries the left button as held, which
// makes it part of a drag.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(x);
        e.motion.y = static_cast<Sint32>(y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
    }
    return e;
}

// SDL gives touch positions as fractions of the window, so callers divide pixels by its width and
// height. The ids are fixed, so that a down and an up belong to the same finger.
SDL_Event finger(Uint32 type, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A button over a scroll panel's content, and the input router on its engine.
struct Input {
    // The order of the members matters: app is built from probe, clock and audio, and router from
    // the app's engine.
    sdl_test::Probe probe;
    platform::ManualClock clock;
    platform::SilentAudio audio;
    sdl_test::TestApp app;
    InputRouter router;

    Input()
        : app(sdl_test::screen("test", nodes()), probe, "test", clock, audio), router(app.engine()) {
        frame();
    }
    static std::vector<LayoutNode> nodes() {
        // The panel covers y 600 to 1000 and its button is 1200 high, which leaves 800 units to
        // scroll. Both buttons have the same action, so a press on either adds to the same count.
        LayoutNode list = layouts::scrollPanel("list", {0, 600, 720, 400});
        list.add(layouts::button("inList", {100, 0, 520, 1200}, "press"));
        return {layouts::button("btn", {100, 200, 200, 100}, "press"), list};
    }
    void frame() {
        // The clock moves first so that the engine sees a step of 1/60 s; the router is told last,
        // once the engine has run with the input sent before.
        clock.advance(1.0 / 60);
        app.engine().runFrame();
        router.afterFrame();
    }
    void send(const SDL_Event& e, int w, int h) { router.handle(e, w, h); }
    void click(Point at, int w, int h) {
        send(mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y), w, h);
        send(mouse(SDL_MOUSEBUTTONUP, at.x, at.y), w, h);
        frame();
    }
    float scrolled() { return app.engine().findVisible("list")->scrollOffset(); }
};

TEST(SdlViewport, WindowPointsMapToReferencePointsOutsideTheBars) {
    struct Case {
        float w, h, scale, x, y;
    };
    // The smaller of w / 720 and h / 1280 is the scale, and what is left over is halved into bars.
    // For 1000 x 1000 that is 1000 / 1280 = 0.78125, a width of 562.5 and (1000 - 562.5) / 2 =
    // 218.75.
    const std::vector<Case> cases = {
        {450, 800, 0.625f, 0, 0},
        {720, 1280, 1, 0, 0},
        {1000, 1000, 0.78125f, 218.75f, 0},        // bars left and right
        {400, 1200, 400.0f / 720, 0, 244.4444f},  // bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Viewport v = Viewport::fit(c.w, c.h);
        EXPECT_NEAR(v.scale, c.scale, 1e-4);
        EXPECT_NEAR(v.x, c.x, 1e-3);
        EXPECT_NEAR(v.y, c.y, 1e-3);
        for (Point p : {Point{0, 0}, Point{360, 640}, Point{719, 1279}}) {
            auto back = v.toReference(v.toPixels(p).x, v.toPixels(p).y);
            ASSERT_TRUE(back);
            EXPECT_NEAR(back->x, p.x, 1e-3);
            EXPECT_NEAR(back->y, p.y, 1e-3);
        }
        // Just outside the reference space: in a bar, or off the window's edge.
        EXPECT_FALSE(v.toReference(v.x - 1, c.h / 2));
        EXPECT_FALSE(v.toReference(v.x + 720 * v.scale + 1, c.h / 2));
        EXPECT_FALSE(v.toReference(c.w / 2, v.y - 1));
        EXPECT_FALSE(v.toReference(c.w / 2, v.y + 1280 * v.scale + 1));
    }
}

TEST(SdlInput, ClickAtTheScaledPositionTapsTheButtonInAnyWindow) {
    for (auto [w, h] : {std::pair{450, 800}, std::pair{1000, 1000}, std::pair{400, 1200}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Input in;
        Viewport v = Viewport::fit(static_cast<float>(w), static_cast<float>(h));
        in.click(v.toPixels(Point{200, 250}), w, h);  // the button's centre
        EXPECT_EQ(in.probe.log.presses, 1);
        // This is 20 units past the button's right edge at 300, more than cutting to whole pixels
        // can shift it: under 2 units at the smallest scale here.
        in.click(v.toPixels(Point{320, 250}), w, h);  // beside it
        EXPECT_EQ(in.probe.log.presses, 1);
        // In the bars nothing is hit, not even what lies at the clamped edge.
        if (v.x > 0) in.click({v.x / 2, v.toPixels(Point{0, 250}).y}, w, h);
        if (v.y > 0) in.click({v.toPixels(Point{200, 0}).x, v.y / 2}, w, h);
        EXPECT_EQ(in.probe.log.presses, 1);
    }
}

TEST(SdlInput, TouchTapsLikeAClickAndItsMadeUpMouseEventsAreIgnored) {
    Input in;
    int w = 1000, h = 1000;
    Point at = Viewport::fit(1000, 1000).toPixels(Point{200, 250});
    in.send(finger(SDL_FINGERDOWN, at.x / w, at.y / h), w, h);
    // SDL can follow a touch with mouse events of its own, marked by this id. They are sent
    // between the finger's down and up, where taking them as well could give a second press.
    SDL_Event fake = mouse(SDL_MOUSEBUTTONDOWN, at.x, at.y);
    fake.button.which = SDL_TOUCH_MOUSEID;
    in.send(fake, w, h);
    fake.type = SDL_MOUSEBUTTONUP;
    in.send(fake, w, h);
    in.send(finger(SDL_FINGERUP, at.x / w, at.y / h), w, h);
    in.frame();
    EXPECT_EQ(in.probe.log.presses, 1);
}

TEST(SdlInput, DragScrollsThePanelUnderThePointerAndIsNoTap) {
    Input in;
    int w = 450, h = 800;  // scale 0.625
    Viewport v = Viewport::fit(450, 800);
    // The point lies on the button inside the panel, so without the drag this would be a press.
    // Five moves of 25 pixels make 125, which at 0.625 is 200 reference units, within the 800
    // there are.
    Point start = v.toPixels(Point{360, 900});
    in.send(mouse(SDL_MOUSEBUTTONDOWN, start.x, start.y), w, h);
    for (int step = 1; step <= 5; ++step) in.send(mouse(SDL_MOUSEMOTION, start.x, start.y - 25 * step), w, h);
    in.send(mouse(SDL_MOUSEBUTTONUP, start.x, start.y - 125), w, h);
    in.frame();
    EXPECT_EQ(in.probe.log.presses, 0);
    EXPECT_NEAR(in.scrolled(), 125 / 0.625, 1);

    // A press that moves less than the threshold is still a tap, on the scrolled content.
    in.send(mouse(SDL_MOUSEBUTTONDOWN, start.x, start.y), w, h);
    // Three pixels are 4.8 reference units at this scale. The button is still under the pointer,
    // 300 + 200 units into its 1200.
    in.send(mouse(SDL_MOUSEMOTION, start.x + 3, start.y + 3), w, h);
    in.send(mouse(SDL_MOUSEBUTTONUP, start.x + 3, start.y + 3), w, h);
    in.frame();
    EXPECT_EQ(in.probe.log.presses, 1);
    EXPECT_NEAR(in.scrolled(), 200, 1);
}

TEST(SdlInput, WheelScrollsOnlyThePanelUnderThePointer) {
    Input in;
    Viewport v = Viewport::fit(720, 1280);
    auto wheel = [&](Point at, float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.mouseX = static_cast<Sint32>(v.toPixels(at).x);
        e.wheel.mouseY = static_cast<Sint32>(v.toPixels(at).y);
        in.send(e, 720, 1280);
        in.frame();
    };
    wheel({360, 100}, -1);  // above the panel
    EXPECT_EQ(in.scrolled(), 0);
    wheel({360, 800}, -2);  // towards the user: further down the content
    EXPECT_EQ(in.scrolled(), 2 * InputRouter::kWheelStep);
    wheel({360, 800}, 1);
    EXPECT_EQ(in.scrolled(), InputRouter::kWheelStep);
}

TEST(SdlInput, BackKeysPressShorterThanAFrameIsSeenForOneFrame) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Input in;
        int before = in.probe.log.frames;
        in.send(key(SDL_KEYDOWN, k), 720, 1280);
        // No frame runs between down and up, so the router has to keep the press until a frame has
        // seen it.
        in.send(key(SDL_KEYUP, k), 720, 1280);
        in.frame();
        in.frame();
        in.frame();
        EXPECT_EQ(in.probe.log.frames - before, 3);
        EXPECT_EQ(in.probe.log.backWentDown, 1);
        EXPECT_EQ(in.probe.log.backHeld, 1);
        // Held over frames, with the key's repeats, it is one press held.
        in.send(key(SDL_KEYDOWN, k), 720, 1280);
        in.frame();
        SDL_Event repeat = key(SDL_KEYDOWN, k);
        repeat.key.repeat = 1;
        in.send(repeat, 720, 1280);
        in.frame();
        in.send(key(SDL_KEYUP, k), 720, 1280);
        in.frame();
        // The counts go on from the first press: 1 + 1 went down, and 1 + 2 frames held, as the
        // frame after the key's release no longer counts.
        EXPECT_EQ(in.probe.log.backWentDown, 2);
        EXPECT_EQ(in.probe.log.backHeld, 3);
    }
}

TEST(SdlInput, WindowFocusMinimiseAndCloseReachTheEngine) {
    Input in;
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        in.send(window(e), 720, 1280);
    EXPECT_EQ(in.probe.log.focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(in.probe.log.pause, (std::vector<bool>{true, false}));  // hidden while minimised is the same pause
    // Reading the flag clears it, so one restore asks for one redraw.
    EXPECT_TRUE(in.router.takeRedraw());  // restored: drawn again
    EXPECT_FALSE(in.router.takeRedraw());

    EXPECT_FALSE(in.app.engine().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    in.send(quit, 720, 1280);
    EXPECT_TRUE(in.router.quit());
    EXPECT_TRUE(in.app.engine().quitRequested());
}

}  // namespace
