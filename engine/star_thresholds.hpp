// How many stars a score earns, shared by the result screens and the category-choice stars.
#pragma once

#include <cstdint>

#include "content/edition.hpp"

namespace engine {

// The least scores for two and for three stars, as the edition files give them.
using content::StarThresholds;

// 0 to 3 stars for a score.
constexpr int starCount(int32_t score, StarThresholds t) {
    if (score >= t.threeStars) return 3;
    if (score >= t.twoStars) return 2;
    return score >= 1 ? 1 : 0;
}

}  // namespace engine
