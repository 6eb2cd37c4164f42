// Screen layouts as data: a tree of named objects with geometry, looks and the
// components attached to them. Layout builders fill these; the engine builds a
// screen from one by name.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.hpp"

namespace platform {

struct ComponentSpec {
    std::string className;
    std::map<std::string, std::string> fields;  // field name -> object name
    std::map<std::string, std::string> values;  // field name -> number or text
};

struct TapBinding {
    std::string operation;
    std::string component;  // class name; empty: the one component of the screen that has the operation
};

struct LayoutNode {
    std::string name;
    ObjectKind kind = ObjectKind::panel;
    Rect rect;
    bool active = true;
    std::string text;
    float fontSize = 36;
    TextAlign align = TextAlign::center;
    Color textColor{0, 0, 0, 1};
    Color color{1, 1, 1, 1};
    std::string picture;
    std::optional<bool> blocksTaps;
    bool enabled = true;
    std::optional<TapBinding> onTap;
    std::string clip;
    bool loop = false;
    bool playOnCreate = false;
    std::vector<AnimationState> states;
    float scale = 1;
    std::vector<ComponentSpec> components;
    std::vector<LayoutNode> children;

    LayoutNode& add(LayoutNode child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

struct Layout {
    std::string screen;
    LayoutNode root;
};

// Every screen of the app by name.
class LayoutRegistry {
public:
    using Builder = std::function<Layout()>;
    void add(std::string screen, Builder builder);
    bool has(std::string_view screen) const;
    std::optional<Layout> build(std::string_view screen) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace platform
