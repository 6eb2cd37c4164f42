/*
 * Builds layout nodes as plain values: a builder starts from a default LayoutNode, sets what its
 * kind needs and returns it for the caller to add to a parent. scrollPanel and sprite reuse panel
 * and image and then change the kind, so a change in those two reaches both. Operations and
 * picture names are only strings at this stage; they are resolved when Engine::build turns the
 * tree into objects.
 */
#include "layouts/widgets.hpp"

namespace layouts {

using platform::ObjectKind;

LayoutNode screenRoot(Color background) {
    LayoutNode n;
    n.name = "root";
    n.kind = ObjectKind::panel;
    n.rect = {0, 0, kWidth, kHeight};
    n.color = background;
    return n;
}

LayoutNode panel(std::string name, Rect rect, Color color, bool active) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::panel;
    n.rect = rect;
    n.color = color;
    n.active = active;
    return n;
}

LayoutNode scrollPanel(std::string name, Rect rect, Color color) {
    LayoutNode n = panel(std::move(name), rect, color);
    n.kind = ObjectKind::scrollPanel;
    return n;
}

// The colour given goes to textColor; n.color keeps the node's default.
LayoutNode label(std::string name, Rect rect, std::string text, float size, Color color, TextAlign align) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::text;
    n.rect = rect;
    n.text = std::move(text);
    n.fontSize = size;
    n.textColor = color;
    n.align = align;
    return n;
}

LayoutNode image(std::string name, Rect rect, Color color, std::string picture) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::image;
    n.rect = rect;
    n.color = color;
    n.picture = std::move(picture);
    return n;
}

LayoutNode sprite(std::string name, Rect rect, std::string picture) {
    LayoutNode n = image(std::move(name), rect, palette::white, std::move(picture));
    n.kind = ObjectKind::sprite;
    return n;
}

LayoutNode button(std::string name, Rect rect, std::string operation, std::string caption, Color color,
                  std::string component) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::button;
    n.rect = rect;
    n.color = color;
    // Without an operation onTap stays unset, so Engine::build gives the button no action and
    // demands no matching component.
    if (!operation.empty()) n.onTap = platform::TapBinding{std::move(operation), std::move(component)};
    // The name is read from n because the parameter was moved from above. A 300 x 80 button gets a
    // caption box of 284 x 72, inset by 8 at the sides and 4 at top and bottom.
    if (!caption.empty())
        n.add(label(n.name + "Texto", {8, 4, rect.w - 16, rect.h - 8}, std::move(caption), 34, palette::buttonText));
    return n;
}

LayoutNode sound(std::string name, std::string clip, bool loop, bool playOnCreate) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = ObjectKind::sound;
    n.clip = std::move(clip);
    n.loop = loop;
    n.playOnCreate = playOnCreate;
    return n;
}

ComponentSpec component(std::string className,
                        std::initializer_list<std::pair<const std::string, std::string>> fields,
                        std::initializer_list<std::pair<const std::string, std::string>> values) {
    return ComponentSpec{std::move(className), fields, values};
}

}  // namespace layouts
