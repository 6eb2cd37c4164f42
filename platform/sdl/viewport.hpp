// The 720 x 1280 reference space scaled into a window or picture of any
// size, kept whole and centred: what does not fill is a letterbox bar.
#pragma once

#include <optional>

#include "platform/object.hpp"

namespace platform::sdl {

inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;

struct Point {
    float x = 0, y = 0;
};

struct Viewport {
    float scale = 1;   // pixels per reference pixel
    float x = 0, y = 0;  // where the reference origin lies

    static Viewport fit(float width, float height);

    Rect toPixels(Rect r) const { return {x + r.x * scale, y + r.y * scale, r.w * scale, r.h * scale}; }
    Point toPixels(Point p) const { return {x + p.x * scale, y + p.y * scale}; }
    Rect area() const { return toPixels(Rect{0, 0, kReferenceWidth, kReferenceHeight}); }
    // The reference point under a pixel; none in the letterbox bars.
    std::optional<Point> toReference(float px, float py) const;
};

}  // namespace platform::sdl
