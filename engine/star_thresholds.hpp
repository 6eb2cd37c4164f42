// How many stars a score earns, shared by the result screens and the category-choice stars.
#pragma once

#include <cstdint>

namespace engine {

// The least scores for two and for three stars; one star from a score of 1.
struct StarThresholds {
    int32_t twoStars;
    int32_t threeStars;
};

// 0 to 3 stars for a score.
constexpr int starCount(int32_t score, StarThresholds t) {
    if (score >= t.threeStars) return 3;
    if (score >= t.twoStars) return 2;
    return score >= 1 ? 1 : 0;
}

}  // namespace engine
