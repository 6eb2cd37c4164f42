// One named object of a screen: panels, texts, images, buttons, sprite
// pictures, sound sources and animations share this model. Backends draw it;
// components change it only through the setters, which mark the screen changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ObjectKind { panel, scrollPanel, text, image, button, sprite, sound, animation };

std::string_view kindName(ObjectKind kind);

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    // Where the two overlap; of no size when they do not.
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

enum class TextAlign { start, center, end };

struct AnimationState {
    std::string name;
    std::string picture;  // shown while in this state
    double seconds = 0;   // 0: stays in this state
};

class Object {
public:
    Object(std::string name, ObjectKind kind, uint64_t* revision);

    const std::string& name() const { return name_; }
    ObjectKind kind() const { return kind_; }
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void addChild(Object* child);
    void detach();

    // The operation a button calls, bound when the screen is built.
    const std::function<void()>& action() const { return action_; }
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    // Shown state of this object alone, and with all its ancestors.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    const Rect& rect() const { return rect_; }  // relative to the parent, reference pixels
    void setRect(Rect rect);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAlign align() const { return align_; }
    void setAlign(TextAlign align);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);

    Color color() const { return color_; }
    void setColor(Color color);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Empty when no picture is shown (a name without a resource leaves it empty).
    const std::string& picture() const { return picture_; }
    void setPicture(std::string_view picture);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float x, float y);

    bool blocksTaps() const { return blocksTaps_; }
    void setBlocksTaps(bool blocks) { blocksTaps_ = blocks; }

    bool surviveLoads() const { return surviveLoads_; }
    void setSurviveLoads(bool survive) { surviveLoads_ = survive; }

    // Sound source.
    const std::string& clip() const { return clip_; }
    void setClip(std::string clip, bool loop, bool playOnCreate);
    bool loop() const { return loop_; }
    bool playOnCreate() const { return playOnCreate_; }
    int playCount() const { return playCount_; }
    void countPlay() { ++playCount_; }

    // Animation.
    void setStates(std::vector<AnimationState> states);
    const std::vector<AnimationState>& states() const { return states_; }
    std::string_view stateName() const;
    void advanceAnimation(double seconds);
    bool animating() const;

    // Scroll panel: how far its content is moved up, and the content's height.
    float scrollOffset() const { return scrollOffset_; }
    void scrollBy(float dy);
    float contentHeight() const;

    void markChanged() { changedAt_ = ++*revision_; }
    // The screen revision at which this object itself last changed.
    uint64_t changedAt() const { return changedAt_; }

private:
    // Sets a field and marks the object changed, unless it holds the value already.
    template <class T, class V>
    void change(T& field, const V& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }

    std::string name_;
    ObjectKind kind_;
    uint64_t* revision_;
    uint64_t changedAt_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::function<void()> action_;
    bool active_ = true;
    Rect rect_;
    std::string text_;
    float fontSize_ = 36;
    TextAlign align_ = TextAlign::center;
    Color textColor_{0, 0, 0, 1};
    Color color_{1, 1, 1, 1};
    bool enabled_ = true;
    std::string picture_;
    float scaleX_ = 1, scaleY_ = 1;
    bool blocksTaps_ = false;
    bool surviveLoads_ = false;
    std::string clip_;
    bool loop_ = false;
    bool playOnCreate_ = false;
    int playCount_ = 0;
    std::vector<AnimationState> states_;
    size_t stateIndex_ = 0;
    double stateTime_ = 0;
    float scrollOffset_ = 0;
};

}  // namespace platform
