// Small builders for layout nodes, so every screen family writes its layout
// the same way. Geometry is in the 720 x 1280 portrait reference space.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/layout.hpp"

namespace layouts {

using platform::Color;
using platform::ComponentSpec;
using platform::LayoutNode;
using platform::Rect;
using platform::TextAlign;

constexpr float kWidth = 720;
constexpr float kHeight = 1280;

// The app's colours.
namespace palette {
constexpr Color background{0.93f, 0.95f, 0.97f, 1};
constexpr Color header{0.09f, 0.27f, 0.55f, 1};
constexpr Color button{0.16f, 0.42f, 0.78f, 1};
constexpr Color buttonText{1, 1, 1, 1};
constexpr Color text{0.08f, 0.1f, 0.14f, 1};
constexpr Color white{1, 1, 1, 1};
constexpr Color clear{0, 0, 0, 0};
constexpr Color overlay{0, 0, 0, 0.6f};
}  // namespace palette

// The root of a screen: a full-size panel.
LayoutNode screenRoot(Color background = palette::background);
LayoutNode panel(std::string name, Rect rect, Color color = palette::clear, bool active = true);
// A panel whose content scrolls by drag and wheel; children are laid out in content coordinates.
LayoutNode scrollPanel(std::string name, Rect rect, Color color = palette::clear);
LayoutNode label(std::string name, Rect rect, std::string text, float size = 36, Color color = palette::text,
                 TextAlign align = TextAlign::center);
LayoutNode image(std::string name, Rect rect, Color color = palette::white, std::string picture = "");
LayoutNode sprite(std::string name, Rect rect, std::string picture = "");
// A button bound to an operation; caption, when given, is a child text named captionName.
LayoutNode button(std::string name, Rect rect, std::string operation, std::string caption = "",
                  Color color = palette::button, std::string component = "");
LayoutNode sound(std::string name, std::string clip, bool loop = false, bool playOnCreate = false);

ComponentSpec component(std::string className,
                        std::initializer_list<std::pair<const std::string, std::string>> fields = {},
                        std::initializer_list<std::pair<const std::string, std::string>> values = {});

}  // namespace layouts
