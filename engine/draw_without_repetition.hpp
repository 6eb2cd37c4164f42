// The one draw without repetition behind the answer deal and both question drawers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.hpp"

namespace engine {

// Draws uniformly from [lower, upper) until the value is not in drawn yet,
// appends it and returns it. Once drawn holds pool values or more it returns
// nothing and leaves drawn as it is. The caller sizes the pool, so a pool
// larger than the range is never asked for.
std::optional<int32_t> drawWithoutRepetition(const platform::Context& ctx, int64_t pool, int32_t lower,
                                             int32_t upper, std::vector<int32_t>& drawn);

// The same over the range between two bounds stored either way round: the
// pool is |b - a| and the draw comes from [min, max).
std::optional<int32_t> drawBetween(const platform::Context& ctx, int32_t a, int32_t b, std::vector<int32_t>& drawn);

}  // namespace engine
