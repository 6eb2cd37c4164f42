// The stars beside the category buttons of a category-choice screen.
#pragma once

#include <span>

#include "content/quiz_variant.hpp"
#include "platform/layout.hpp"

namespace layouts {

// Adds the controleestrela component to the screen's root and three hidden
// star images (with empty-star slots under them) at the right end of the row
// of each category button the edition has, for its rows among rows. A row is the node that holds the
// button calling the router's quiz operation of that category; its rightmost
// 200 px are left for the stars.
void addStars(platform::LayoutNode& categoryChoiceRoot, std::span<const content::StarRow> rows, int lingua);

}  // namespace layouts
