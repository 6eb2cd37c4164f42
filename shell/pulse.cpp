/*
 * Each phase takes one step per frame and requeues itself through nextFrame until its size test
 * fails, then hands over to the other after waitTime.
 */
#include "shell/pulse.hpp"

namespace shell {

namespace {

constexpr float kRestSize = 1.0f;

}  // namespace

void Scale::bind(platform::Binder& b) {
    b.number("maxSize", maxSize);
    b.number("growFactor", growFactor);
    b.number("waitTime", waitTime);
}

void Scale::start() { grow(); }

void Scale::grow() {
    if (maxSize > object().scaleX()) {
        step(1);
        nextFrame([this] { grow(); });
    } else {
        after(waitTime, [this] { shrink(); });
    }
}

void Scale::shrink() {
    if (object().scaleX() > kRestSize) {
        step(-1);
        nextFrame([this] { shrink(); });
    } else {
        after(waitTime, [this] { grow(); });
    }
}

// Both axes get the same change, so a difference between x and y stays; the phases test x only.
void Scale::step(float sign) {
    float change = sign * growFactor * static_cast<float>(ctx().deltaTime());
    object().setScale(object().scaleX() + change, object().scaleY() + change);
}

}  // namespace shell
