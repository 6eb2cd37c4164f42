/*
 * Places stars on a category-choice screen by matching each content row to the button that starts
 * that category's quiz. addStars turns the category into an operation name, findRow searches the
 * layout tree for the node holding that button, and the images become children of that node. The
 * full stars are also listed as fields of a single component entry on the root, which is how the
 * running component gets hold of them.
 */
#include "layouts/star_layouts.hpp"

#include <string>
#include <string_view>

#include "engine/star_control.hpp"
#include "layouts/widgets.hpp"

namespace layouts {

namespace {

using content::SignCategory;

// The router operation that a category's button calls.
std::string_view quizOperation(SignCategory category) {
    switch (category) {
        case SignCategory::regulatory:
            return "quizregula";
        case SignCategory::warning:
            return "quizadver";
        case SignCategory::auxiliary:
            return "quizauxiliar";
        case SignCategory::tourist:
            return "quizturismo";
    }
    return {};
}

// The node with a direct child button bound to the operation.
LayoutNode* findRow(LayoutNode& node, std::string_view operation) {
    for (LayoutNode& child : node.children)
        if (child.onTap && child.onTap->operation == operation) return &node;
    for (LayoutNode& child : node.children)
        if (LayoutNode* found = findRow(child, operation)) return found;
    return nullptr;
}

constexpr float kStarSpace = 200;
constexpr float kStar = 60, kStarGap = 6;

}  // namespace

void addStars(LayoutNode& root, std::span<const content::StarRow> rows, int lingua) {
    ComponentSpec entry = component(std::string(engine::CategoryStars::kClassName));
    for (const content::StarRow& row : rows) {
        if (row.lingua != lingua) continue;
        LayoutNode* line = findRow(root, quizOperation(row.category));
        if (!line) continue;  // no button for this category: its stars stay unbound
        auto fields = engine::CategoryStars::starFields(row.category);
        // The three stars are centred in the reserved space: in a row 720 wide they start at 520 +
        // (200 - 180 - 12) / 2 = 524, then 590 and 656, and end at 716.
        float x = line->rect.w - kStarSpace + (kStarSpace - 3 * kStar - 2 * kStarGap) / 2;
        float y = (line->rect.h - kStar) / 2;
        for (size_t i = 0; i < 3; ++i, x += kStar + kStarGap) {
            std::string name(fields[i]);
            // The empty slot goes in before the full star at the same place, because later
            // siblings are drawn on top.
            line->add(image(name + "vazia", {x, y, kStar, kStar}, palette::white, "star_empty"));
            LayoutNode star = image(name, {x, y, kStar, kStar}, palette::white, "star");
            star.active = false;  // only ever shown
            line->add(std::move(star));
            entry.fields[name] = name;
        }
    }
    root.components.push_back(std::move(entry));
}

}  // namespace layouts
