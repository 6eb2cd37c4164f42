/*
 * Keeps the state between SDL events that turns raw input into calls on the engine. Mouse and
 * finger share one gesture, run through press, move and release on the same fields, and finger_
 * keeps the mouse out while a touch is held. A back key release can be held over, so afterFrame
 * has to run after each engine frame or the key may stay down. Pausing is passed on only when it
 * changes, and redraw requests collect in a flag until takeRedraw clears it.
 */
#include "platform/sdl/input_router.hpp"

#include <SDL.h>

#include <cmath>

namespace platform::sdl {

namespace {

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

void InputRouter::handle(const SDL_Event& e, int windowW, int windowH) {
    // Worked out anew for each event, so a resize counts at once. On a 720 x 1280 reference, a 360
    // x 640 window has scale 0.5, and a click at (100, 200) lands on (200, 400).
    Viewport view = Viewport::fit(static_cast<float>(windowW), static_cast<float>(windowH));
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            engine_.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.setFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.setFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    setPaused(false);
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_ = true; break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            redraw_ = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) setBack(true);
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) setBack(false);
            break;
        // Touches come as finger events; the mouse events SDL makes up from them are left out.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_)
                press(static_cast<float>(e.button.x), static_cast<float>(e.button.y), view);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_)
                move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), view);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !finger_)
                release(static_cast<float>(e.button.x), static_cast<float>(e.button.y), view);
            break;
        case SDL_FINGERDOWN:
            // A finger going down during a gesture is ignored, so a second touch can't move the
            // first one's start. Finger positions are fractions of the window, hence the
            // multiplication by its size.
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && !pressed_) {
                finger_ = e.tfinger.fingerId;
                press(e.tfinger.x * windowW, e.tfinger.y * windowH, view);
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ && *finger_ == e.tfinger.fingerId) move(e.tfinger.x * windowW, e.tfinger.y * windowH, view);
            break;
        case SDL_FINGERUP:
            if (finger_ && *finger_ == e.tfinger.fingerId) {
                release(e.tfinger.x * windowW, e.tfinger.y * windowH, view);
                finger_.reset();
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, undone here so the physical direction
            // decides: one notch away from the user scrolls by -80.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            auto at = view.toReference(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            // Turning the wheel away from you shows what is above: the content moves down.
            if (at && notches != 0) engine_.scroll(at->x, at->y, -notches * kWheelStep);
            break;
        }
        default:
            break;
    }
}

void InputRouter::press(float x, float y, const Viewport& view) {
    auto at = view.toReference(x, y);
    pressed_ = at.has_value();  // a press in the letterbox bars starts nothing
    dragging_ = false;
    if (at) start_ = last_ = *at;
}

void InputRouter::move(float x, float y, const Viewport& view) {
    if (!pressed_ || view.scale <= 0) return;
    // A drag may leave the reference space and still scroll.
    Point p{(x - view.x) / view.scale, (y - view.y) / view.scale};
    // From a start at (100, 100), a move to y 110 stays a possible tap. At y 115 it becomes a drag
    // and scrolls by -15, the whole way from the start, because last_ has not moved until then.
    // Coming back near the start doesn't make it a tap again.
    if (!dragging_ && std::hypot(p.x - start_.x, p.y - start_.y) > kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    // Scrolls at the starting point, so the drag keeps acting there wherever the pointer goes.
    if (p.y != last_.y) engine_.scroll(start_.x, start_.y, last_.y - p.y);
    last_ = p;
}

void InputRouter::release(float x, float y, const Viewport& view) {
    if (!pressed_) return;
    // The release point counts as a last movement: a jump past the threshold without a motion
    // event before it ends as a drag, not a tap.
    move(x, y, view);
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (auto at = view.toReference(x, y)) engine_.tap(at->x, at->y);
}

void InputRouter::setBack(bool down) {
    if (down) {
        // Pressing again while a release is held over cancels that release, and the engine sees
        // one long press.
        backReleasePending_ = false;
        if (backDown_) return;
        backDown_ = true;
        backDownFrame_ = engine_.frameCount();
        engine_.setBackKey(true);
    } else if (backDown_) {
        // A press shorter than a frame still reaches the engine as one frame with the key down.
        if (engine_.frameCount() > backDownFrame_) {
            backDown_ = false;
            engine_.setBackKey(false);
        } else {
            backReleasePending_ = true;
        }
    }
}

void InputRouter::afterFrame() {
    if (backReleasePending_ && engine_.frameCount() > backDownFrame_) {
        backReleasePending_ = false;
        backDown_ = false;
        engine_.setBackKey(false);
    }
}

void InputRouter::setPaused(bool paused) {
    // Minimising and going to the background can both report a pause; the engine hears of it once.
    if (paused == paused_) return;
    paused_ = paused;
    engine_.setPaused(paused);
}

bool InputRouter::takeRedraw() {
    bool r = redraw_;
    redraw_ = false;
    return r;
}

}  // namespace platform::sdl
