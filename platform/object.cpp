/*
 * Holds the state of one screen object and its links to parent and children, which are plain
 * pointers that are never deleted here. Setters that alter what is shown go through markChanged,
 * which raises a revision counter shared through a pointer and stores the new number in the
 * object. Animation and scrolling mark a change only when the picture's state or the offset really
 * moved.
 */
#include "platform/object.hpp"

#include <algorithm>

namespace platform {

std::string_view kindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::panel: return "panel";
        case ObjectKind::scrollPanel: return "scroll";
        case ObjectKind::text: return "text";
        case ObjectKind::image: return "image";
        case ObjectKind::button: return "button";
        case ObjectKind::sprite: return "sprite";
        case ObjectKind::sound: return "sound";
        case ObjectKind::animation: return "animation";
    }
    return "?";
}

Object::Object(std::string name, ObjectKind kind, uint64_t* revision)
    : name_(std::move(name)), kind_(kind), revision_(revision) {
    // Kinds not listed, such as plain panels and texts, let taps through unless setBlocksTaps says
    // otherwise.
    blocksTaps_ = kind == ObjectKind::button || kind == ObjectKind::image || kind == ObjectKind::sprite ||
                  kind == ObjectKind::scrollPanel;
}

// Does not remove the child from an earlier parent: detach it first, or it stays in both lists.
void Object::addChild(Object* child) {
    child->parent_ = this;
    children_.push_back(child);
}

void Object::detach() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) { change(active_, active); }

// Rect has no equality operator, so setting the same rectangle again still counts as a change.
void Object::setRect(Rect rect) {
    rect_ = rect;
    markChanged();
}

void Object::setText(std::string_view text) { change(text_, text); }

void Object::setFontSize(float size) { change(fontSize_, size); }

void Object::setAlign(TextAlign align) { change(align_, align); }

void Object::setTextColor(Color color) {
    textColor_ = color;
    markChanged();
}

void Object::setColor(Color color) { change(color_, color); }

void Object::setEnabled(bool enabled) { change(enabled_, enabled); }

void Object::setPicture(std::string_view picture) { change(picture_, picture); }

void Object::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    markChanged();
}

void Object::setClip(std::string clip, bool loop, bool playOnCreate) {
    clip_ = std::move(clip);
    loop_ = loop;
    playOnCreate_ = playOnCreate;
}

// Restarts the animation at the first state, whose picture replaces the current one.
void Object::setStates(std::vector<AnimationState> states) {
    states_ = std::move(states);
    stateIndex_ = 0;
    stateTime_ = 0;
    if (!states_.empty()) picture_ = states_[0].picture;
}

std::string_view Object::stateName() const {
    return states_.empty() ? std::string_view{} : std::string_view{states_[stateIndex_].name};
}

bool Object::animating() const {
    return !states_.empty() && states_[stateIndex_].seconds > 0;
}

void Object::advanceAnimation(double seconds) {
    if (!animating()) return;
    stateTime_ += seconds;
    bool moved = false;
    // One long step may cross several states. With states of 0.5, 0.25 and 0 seconds, a step of 1
    // leaves 0.5 after the first and 0.25 after the second, then stops in the third. The last
    // state is never left, whatever its length.
    while (stateIndex_ + 1 < states_.size() && states_[stateIndex_].seconds > 0 &&
           stateTime_ >= states_[stateIndex_].seconds) {
        stateTime_ -= states_[stateIndex_].seconds;
        ++stateIndex_;
        moved = true;
    }
    if (moved) {
        picture_ = states_[stateIndex_].picture;
        markChanged();
    }
}

float Object::contentHeight() const {
    float bottom = 0;
    for (const Object* c : children_) bottom = std::max(bottom, c->rect_.y + c->rect_.h);
    return bottom;
}

void Object::scrollBy(float dy) {
    // Content 500 high in a panel of 300 gives a limit of 200, so an offset of 180 moved by 50
    // ends at 200. Content shorter than the panel gives 0, which also keeps the clamp's bounds in
    // order.
    float limit = std::max(0.0f, contentHeight() - rect_.h);
    float next = std::clamp(scrollOffset_ + dy, 0.0f, limit);
    if (next == scrollOffset_) return;
    scrollOffset_ = next;
    markChanged();
}

}  // namespace platform
