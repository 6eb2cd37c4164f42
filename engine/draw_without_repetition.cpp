/*
 * Repeats random draws until one is not yet in the caller's list, then records it there; that list
 * is the only memory between calls.
 */
#include "engine/draw_without_repetition.hpp"

#include <algorithm>
#include <cstdlib>

namespace engine {

std::optional<int32_t> drawWithoutRepetition(const platform::Context& ctx, int64_t pool, int32_t lower,
                                             int32_t upper, std::vector<int32_t>& drawn) {
    // Must precede the loop, which could never end once every number is drawn. Equal bounds give a
    // pool of 0, hence no draw.
    if (static_cast<int64_t>(drawn.size()) >= pool) return std::nullopt;
    int32_t r = 0;
    do {
        r = ctx.random(lower, upper);
    } while (std::find(drawn.begin(), drawn.end(), r) != drawn.end());
    drawn.push_back(r);
    return r;
}

std::optional<int32_t> drawBetween(const platform::Context& ctx, int32_t a, int32_t b, std::vector<int32_t>& drawn) {
    // Bounds stored the wrong way round draw from the same pool rather than forever.
    const int64_t pool = std::abs(static_cast<int64_t>(b) - a);
    return drawWithoutRepetition(ctx, pool, std::min(a, b), std::max(a, b), drawn);
}

}  // namespace engine
