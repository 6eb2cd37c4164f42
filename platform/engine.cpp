/*
 * Builds screens from layouts and drives them frame by frame. A load first builds the whole next
 * scene, so a faulty layout leaves the running one untouched; then objects marked to survive move
 * to the persistent scene, the old scene is torn down and the new create steps run. runFrame
 * handles queued input, component steps and due continuations. Removals and loads asked for
 * meanwhile are carried out after those steps, so raw pointers stay valid while they run. live_,
 * toDestroy_ and continuations_ hold such pointers and must be purged when their targets are
 * freed.
 */
#include "platform/engine.hpp"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"

namespace platform {

// ---- Binder ---------------------------------------------------------------

Binder::Binder(const ComponentSpec& entry, std::function<Object*(std::string_view)> find)
    : entry_(entry), find_(std::move(find)) {}

// A field without an entry leaves the target as it was. An entry naming an object the screen lacks
// throws, and build puts the screen's name in front of the message.
void Binder::object(std::string_view field, Object*& target) {
    auto it = entry_.fields.find(std::string(field));
    if (it == entry_.fields.end()) return;
    target = find_(it->second);
    if (!target)
        throw LayoutError(entry_.className + "." + std::string(field) + ": no object named \"" + it->second + "\"");
}

void Binder::number(std::string_view field, int& target) {
    auto it = entry_.values.find(std::string(field));
    if (it == entry_.values.end()) return;
    const std::string& v = it->second;
    // The number must fill the whole text and fit an int: "-3" passes, while "12px", "+3" and an
    // empty value throw.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), target);
    if (ec != std::errc{} || end != v.data() + v.size())
        throw LayoutError(entry_.className + "." + std::string(field) + ": \"" + v + "\" is not a whole number");
}

void Binder::number(std::string_view field, float& target) {
    auto it = entry_.values.find(std::string(field));
    if (it == entry_.values.end()) return;
    try {
        size_t used = 0;
        target = std::stof(it->second, &used);
        // stof stops at the first character it can't use: of "1.08x" it reads 4 of 5, so the
        // lengths differ. This throw and stof's own for bad or out-of-range text end in the one
        // LayoutError below.
        if (used != it->second.size()) throw std::invalid_argument("trailing");
    } catch (const std::exception&) {
        throw LayoutError(entry_.className + "." + std::string(field) + ": \"" + it->second + "\" is not a number");
    }
}

void Binder::text(std::string_view field, std::string& target) {
    auto it = entry_.values.find(std::string(field));
    if (it != entry_.values.end()) target = it->second;
}

// ---- Context --------------------------------------------------------------

SettingsStore& Context::store() const { return engine_.services_.store; }
DebugLog& Context::log() const { return engine_.services_.log; }
int Context::random(int lower, int upper) const { return engine_.services_.random.range(lower, upper); }
void Context::loadScreen(std::string_view name) const { engine_.requestLoad(name); }
bool Context::backWentDown() const { return engine_.backWentDown_; }
bool Context::backHeld() const { return engine_.backHeld_; }
double Context::deltaTime() const { return engine_.deltaTime_; }
void Context::setTargetFrameRate(int fps) const { engine_.targetFps_ = fps; }
DeviceLanguage Context::deviceLanguage() const { return engine_.services_.language; }
void Context::quit() const { engine_.requestQuit(); }
MobileAds& Context::ads() const { return engine_.services_.ads; }
SecondAdNetwork& Context::secondNetwork() const { return engine_.services_.secondNetwork; }
Analytics& Context::analytics() const { return engine_.services_.analytics; }
const PlatformSettings& Context::settings() const { return engine_.services_.settings; }

void Context::setAudioPaused(bool paused) const {
    if (engine_.audioPaused_ != paused) ++engine_.revision_;
    engine_.audioPaused_ = paused;
    engine_.services_.audio.pauseAll(paused);
}

void Context::play(Object* sound) const {
    if (!sound || sound->clip().empty()) return;
    sound->countPlay();
    engine_.services_.audio.play(sound, sound->clip(), sound->loop());
}

void Context::loadPicture(Object* target, std::string_view name) const {
    if (!target) return;
    target->setPicture(engine_.services_.pictures.has(name) ? name : std::string_view{});
}

void Context::destroy(Object* object) const {
    // Just marks the object; destroyPending frees it once the steps of the frame are over, so
    // pointers held by running steps stay valid. Null and objects no longer live are ignored.
    if (object && engine_.live(object)) engine_.toDestroy_.push_back(object);
}

// A marked object counts as gone at once, though it is freed later. The pointer is looked up by
// address and not followed.
bool Context::exists(const Object* object) const {
    return object && engine_.live(object) &&
           (engine_.toDestroy_.empty() ||
            std::find(engine_.toDestroy_.begin(), engine_.toDestroy_.end(), object) == engine_.toDestroy_.end());
}

// ---- Component ------------------------------------------------------------

void Component::after(double seconds, std::function<void()> then) {
    // Needs engine_, which build sets after construction, so a constructor can't schedule.
    engine_->schedule(this, seconds, false, std::move(then));
}

void Component::nextFrame(std::function<void()> then) { engine_->schedule(this, 0, true, std::move(then)); }

void ComponentRegistry::add(std::string className, Factory factory) {
    factories_[std::move(className)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::make(std::string_view className) const {
    auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::has(std::string_view className) const { return factories_.find(className) != factories_.end(); }

// ---- Engine ---------------------------------------------------------------

Engine::Engine(EngineServices services, const LayoutRegistry& layouts, const ComponentRegistry& components)
    : services_(std::move(services)), layouts_(layouts), registry_(components), context_(std::make_unique<Context>(*this)) {
    lastFrameTime_ = services_.clock.now();
}

Engine::~Engine() {
    if (scene_) teardownScene(*scene_, false);
    teardownScene(persistent_, true);
    // Teardown steps can still write settings, so the commit comes after them.
    services_.store.commit();
}

Object* Engine::buildNode(Scene& scene, const LayoutNode& node, Object* parent) const {
    auto object = std::make_unique<Object>(node.name, node.kind, &revision_);
    Object* o = object.get();
    // Listed before its children, which gives scene.objects depth-first order; build matches
    // layout nodes to objects by that position. The raw pointer stays good as the list grows,
    // since the list holds owners and not the objects themselves.
    scene.objects.push_back(std::move(object));
    o->setRect(node.rect);
    o->setActive(node.active);
    o->setText(node.text);
    o->setFontSize(node.fontSize);
    o->setAlign(node.align);
    o->setTextColor(node.textColor);
    o->setColor(node.color);
    o->setEnabled(node.enabled);
    o->setScale(node.scale, node.scale);
    if (node.blocksTaps) o->setBlocksTaps(*node.blocksTaps);
    if (!node.picture.empty() && services_.pictures.has(node.picture)) o->setPicture(node.picture);
    if (!node.clip.empty()) o->setClip(node.clip, node.loop, node.playOnCreate);
    if (!node.states.empty()) {
        std::vector<AnimationState> states = node.states;
        // A state whose picture is missing stays in the list without one, so the sequence and its
        // timing hold.
        for (AnimationState& s : states)
            if (!services_.pictures.has(s.picture)) s.picture.clear();
        o->setStates(std::move(states));
    }
    if (parent) parent->addChild(o);
    for (const LayoutNode& child : node.children) buildNode(scene, child, o);
    return o;
}

std::unique_ptr<Engine::Scene> Engine::build(const Layout& layout) const {
    auto scene = std::make_unique<Scene>();
    scene->root = buildNode(*scene, layout.root, nullptr);
    std::string where = "screen \"" + layout.screen + "\": ";

    // Sees the new scene alone, not surviving objects. With a repeated name the first in layout
    // order wins.
    auto find = [&](std::string_view name) -> Object* {
        for (auto& o : scene->objects)
            if (o->name() == name) return o.get();
        return nullptr;
    };

    // Components in layout order: depth first, in the order each object lists them.
    std::vector<std::pair<const LayoutNode*, Object*>> nodes;
    std::function<void(const LayoutNode&)> walk = [&](const LayoutNode& n) {
        nodes.emplace_back(&n, nullptr);
        for (const LayoutNode& c : n.children) walk(c);
    };
    walk(layout.root);
    // Both walks go depth first with parents before children, so node i and object i belong
    // together. A change to buildNode's order must be made in the walk above too.
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i].second = scene->objects[i].get();

    for (auto [node, object] : nodes) {
        for (const ComponentSpec& entry : node->components) {
            std::unique_ptr<Component> c = registry_.make(entry.className);
            if (!c) throw LayoutError(where + "object \"" + node->name + "\": no component class \"" + entry.className + "\"");
            c->className_ = entry.className;
            c->object_ = object;
            c->ctx_ = context_.get();
            c->engine_ = const_cast<Engine*>(this);
            Binder binder(entry, find);
            try {
                c->bind(binder);
            } catch (const LayoutError& e) {
                throw LayoutError(where + e.what());
            }
            scene->components.push_back(std::move(c));
        }
    }

    // Buttons are bound once all components exist, because an operation may belong to a component
    // further down the layout.
    for (auto [node, object] : nodes) {
        if (!node->onTap) continue;
        const TapBinding& b = *node->onTap;
        // The nearest component up the button's own branch wins; elsewhere on the screen the operation must be unique.
        std::function<void()>* found = nullptr;
        int matches = 0;
        auto offers = [&](Component& c) -> std::function<void()>* {
            if (!b.component.empty() && c.className() != b.component) return nullptr;
            auto it = c.operations_.find(b.operation);
            return it == c.operations_.end() ? nullptr : &it->second;
        };
        // Climbs from the button itself to the root. On one object the first listed component that
        // offers the operation wins and matches stays 1; the count can pass 1 only in the
        // screen-wide search that follows.
        for (const Object* a = object; a && !found; a = a->parent())
            for (auto& c : scene->components)
                if (&c->object() == a)
                    if (auto* op = offers(*c)) {
                        found = op;
                        matches = 1;
                        break;
                    }
        if (!found)
            for (auto& c : scene->components)
                if (auto* op = offers(*c)) {
                    if (!found) found = op;
                    ++matches;
                }
        std::string what = where + "button \"" + node->name + "\": ";
        if (!found) throw LayoutError(what + "no operation \"" + b.operation + "\"" + (b.component.empty() ? "" : " in " + b.component));
        if (matches > 1) throw LayoutError(what + "operation \"" + b.operation + "\" is offered by several components");
        object->setAction(*found);
    }
    return scene;
}

void Engine::validate(std::string_view screen) const {
    std::optional<Layout> layout = layouts_.build(screen);
    if (!layout) throw LayoutError("no screen named \"" + std::string(screen) + "\"");
    // The built scene is dropped at once: bind steps run, create steps don't, and a faulty layout
    // reaches the caller as a LayoutError.
    build(*layout);
}

bool Engine::open(std::string_view screen) {
    pending_ = std::string(screen);
    // Loads right away instead of at the end of a frame. A load that fails keeps the old screen's
    // name, which the comparison below detects.
    carryOutLoad();
    return screenName_ == screen;
}

// A std::exception from one component is logged and goes no further, so the remaining components
// still get their step.
void Engine::guarded(Component& c, const char* step, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        services_.log.write("error: " + c.className() + " " + step + ": " + e.what());
    }
}

void Engine::runCreate(Component& c) {
    // Set before the call: a create that throws isn't tried again in the next frame, and its
    // teardown still runs.
    c.created_ = true;
    guarded(c, "create", [&] { c.create(); });
}

// Called after the create steps and their removals, so a sound that a create step destroyed stays
// silent. One that is inactive at that moment isn't started by the engine when it turns active.
void Engine::playOnCreate(Scene& scene) {
    for (auto& o : scene.objects)
        if (o->kind() == ObjectKind::sound && o->playOnCreate() && o->activeInHierarchy() && context_->exists(o.get()))
            context_->play(o.get());
}

void Engine::teardownScene(Scene& scene, bool persistentToo) {
    for (auto& c : scene.components) {
        if (!persistentToo && c->object().surviveLoads()) continue;
        if (c->created_) guarded(*c, "teardown", [&] { c->teardown(); });
    }
    // Continuations hold raw owner pointers, so they go before the scene's components are freed.
    std::erase_if(continuations_, [&](const Continuation& k) {
        return std::any_of(scene.components.begin(), scene.components.end(),
                           [&](auto& c) { return c.get() == k.owner; });
    });
    for (auto& o : scene.objects)
        if (o->kind() == ObjectKind::sound) services_.audio.stop(o.get());
}

void Engine::carryOutLoad() {
    if (!pending_) return;
    std::string name = std::move(*pending_);
    // Cleared before any create step runs, so a load that such a step requests isn't wiped.
    pending_.reset();
    std::optional<Layout> layout = layouts_.build(name);
    if (!layout) {
        services_.log.write("error: no screen named \"" + name + "\"; staying on \"" + screenName_ + "\"");
        return;
    }
    std::unique_ptr<Scene> next;
    try {
        next = build(*layout);
    } catch (const LayoutError& e) {
        services_.log.write(std::string("error: ") + e.what() + "; staying on \"" + screenName_ + "\"");
        return;
    }

    if (scene_) {
        // Objects marked to survive move to the persistent scene with their components.
        for (auto& o : scene_->objects) {
            // An entry is already null when an earlier survivor took it along as part of its
            // subtree.
            if (!o || !o->surviveLoads()) continue;
            Object* root = o.get();
            std::set<const Object*> subtree;
            std::function<void(const Object*)> collect = [&](const Object* x) {
                subtree.insert(x);
                for (const Object* ch : x->children()) collect(ch);
            };
            collect(root);
            for (auto& c : scene_->components)
                if (c && subtree.contains(&c->object())) persistent_.components.push_back(std::move(c));
            for (auto& x : scene_->objects)
                if (x && subtree.contains(x.get())) persistent_.objects.push_back(std::move(x));
            // The parent stays behind and is freed with the old scene, so the link to it is cut.
            if (root->parent()) root->detach();
        }
        // teardownScene follows the entries without a null test, so the holes left by the moves
        // are closed first.
        std::erase(scene_->components, nullptr);
        std::erase(scene_->objects, nullptr);
        teardownScene(*scene_, false);
        // Marks and live_ entries of the old objects would dangle once the scene is replaced.
        // Survivors have moved out by now and stay live.
        toDestroy_.clear();
        for (auto& o : scene_->objects) live_.erase(o.get());
    }
    services_.store.commit();
    services_.store.refresh();  // the start steps read what another window committed meanwhile
    scene_ = std::move(next);
    // Must precede the create steps, since exists and destroy turn away objects that aren't in
    // live_.
    for (auto& o : scene_->objects) live_.insert(o.get());
    screenName_ = name;
    // Turns true late in the screen's first frame: loaded at the end of frame 10, it is ready in
    // frame 11, after the continuations.
    screenReady_ = false;
    ++revision_;
    for (auto& c : scene_->components)
        if (c->object().activeInHierarchy()) runCreate(*c);
    destroyPending();
    playOnCreate(*scene_);
}

void Engine::schedule(Component* owner, double seconds, bool nextFrame, std::function<void()> run) {
    // A frame of 0 marks a timed continuation. With the clock at 10, after(1.5) is stored as due
    // 11.5 and frame 0; nextFrame called in frame 7 is stored as due 0 and frame 8.
    continuations_.push_back({owner, nextFrame ? 0 : services_.clock.now() + seconds, nextFrame ? frameCount_ + 1 : 0,
                              std::move(run)});
}

bool Engine::live(const Object* object) const { return live_.contains(object); }

std::vector<Component*> Engine::allComponents() const {
    std::vector<Component*> out;
    if (scene_)
        for (auto& c : scene_->components) out.push_back(c.get());
    for (auto& c : persistent_.components) out.push_back(c.get());
    return out;
}

void Engine::destroyPending() {
    if (toDestroy_.empty()) return;
    // Taken out first, because a teardown step may mark further objects; those wait for the next
    // call.
    std::vector<const Object*> pending = std::move(toDestroy_);
    toDestroy_.clear();
    for (const Object* target : pending) {
        for (Scene* s : {scene_.get(), &persistent_}) {
            if (!s) continue;
            std::set<const Object*> subtree;
            std::function<void(const Object*)> collect = [&](const Object* x) {
                subtree.insert(x);
                for (const Object* ch : x->children()) collect(ch);
            };
            // A second mark, or one on a child already removed with its parent, finds nothing here
            // and is skipped before the stale pointer is followed.
            if (!std::any_of(s->objects.begin(), s->objects.end(), [&](auto& o) { return o.get() == target; })) continue;
            collect(target);
            for (auto& c : s->components)
                if (subtree.contains(&c->object()) && c->created_) guarded(*c, "teardown", [&] { c->teardown(); });
            // Follows the owner to its object, so it must come before the components are erased.
            // The objects go last, as the lines between still read them.
            std::erase_if(continuations_, [&](const Continuation& k) { return subtree.contains(&k.owner->object()); });
            std::erase_if(s->components, [&](auto& c) { return subtree.contains(&c->object()); });
            for (const Object* x : subtree)
                if (x->kind() == ObjectKind::sound) services_.audio.stop(x);
            if (target->parent()) const_cast<Object*>(target)->detach();
            for (const Object* x : subtree) live_.erase(x);
            std::erase_if(s->objects, [&](auto& o) { return subtree.contains(o.get()); });
            ++revision_;
        }
    }
}

void Engine::tap(float x, float y) { taps_.emplace_back(x, y); }
void Engine::scroll(float x, float y, float dy) { scrolls_.emplace_back(x, y, dy); }

void Engine::runFrame() {
    double now = services_.clock.now();
    deltaTime_ = now - lastFrameTime_;
    lastFrameTime_ = now;
    ++frameCount_;

    // The edge is used up here, so one press is reported as going down in a single frame.
    backWentDown_ = backPressEdge_;
    backPressEdge_ = false;
    backHeld_ = backPressed_;

    // The queue is emptied up front, so input added while it is handled waits for the next frame.
    // The nearest scroll panel at or above the touched object takes the movement.
    for (auto [x, y, dy] : std::exchange(scrolls_, {})) {
        for (const Object* o = hitTest(x, y); o; o = o->parent())
            if (o->kind() == ObjectKind::scrollPanel) {
                const_cast<Object*>(o)->scrollBy(dy);
                break;
            }
    }
    for (auto [x, y] : std::exchange(taps_, {})) {
        // Tested tap by tap, so when one action opens an overlay, a second tap in the same frame
        // already meets it. A disabled button still catches the tap and does nothing.
        const Object* hit = hitTest(x, y);
        if (hit && hit->kind() == ObjectKind::button && hit->enabled() && hit->action()) {
            // A copy, so the running function survives if it gives the button another action.
            std::function<void()> action = hit->action();
            try {
                action();
            } catch (const std::exception& e) {
                services_.log.write("error: button " + hit->name() + ": " + e.what());
            }
        }
    }

    std::vector<Component*> components = allComponents();
    for (Component* c : components) {
        if (!c->object().activeInHierarchy() || !context_->exists(&c->object())) continue;
        // Catches objects that were inactive at load and have since been switched on.
        if (!c->created_) runCreate(*c);
    }
    for (auto* s : {scene_.get(), &persistent_})
        if (s)
            for (auto& o : s->objects)
                if (o->activeInHierarchy()) o->advanceAnimation(deltaTime_);
    // The start loop ends before the first frame step. Activity and existence are tested again in
    // each loop because an earlier step may have hidden or destroyed the object.
    for (Component* c : components) {
        if (!c->object().activeInHierarchy() || !context_->exists(&c->object())) continue;
        if (!c->started_) {
            c->started_ = true;
            guarded(*c, "start", [&] { c->start(); });
        }
    }
    for (Component* c : components) {
        if (!c->started_ || !c->object().activeInHierarchy() || !context_->exists(&c->object())) continue;
        guarded(*c, "frame", [&] { c->frame(); });
    }

    // Continuations that are due, including ones a continuation schedules for a later frame.
    // One whose owner is inactive waits until it is active again: a loop ends only
    // with its object, which takes its continuations when it is destroyed.
    std::vector<Continuation> due;
    // Due ones are moved out first because running them may add to continuations_; what they add
    // waits for a later frame, even after(0). They run in the order they were scheduled, not by
    // due time. The 1e-9 keeps rounding from costing a whole frame.
    std::erase_if(continuations_, [&](Continuation& k) {
        bool ready = (k.frame ? k.frame <= frameCount_ : k.due <= now + 1e-9) && k.owner->object().activeInHierarchy();
        if (ready) due.push_back(std::move(k));
        return ready;
    });
    for (Continuation& k : due) guarded(*k.owner, "continuation", k.run);
    screenReady_ = true;

    // No component step of this frame is running any more, so objects and even the whole scene can
    // be freed.
    destroyPending();
    carryOutLoad();
    services_.store.commitIfDue(now);
}

void Engine::setFocus(bool focused) {
    if (focused)
        services_.store.refresh();
    else
        services_.store.commit();
    for (Component* c : allComponents())
        if (c->created_ && c->object().activeInHierarchy()) guarded(*c, "focus", [&] { c->focus(focused); });
}

void Engine::setPaused(bool paused) {
    // A paused phone app may be ended without a further call, so settings are saved before the
    // pause steps run.
    if (paused) services_.store.commit();
    for (Component* c : allComponents())
        if (c->created_ && c->object().activeInHierarchy()) guarded(*c, "pause", [&] { c->pause(paused); });
}

std::vector<const Object*> Engine::roots() const {
    std::vector<const Object*> out;
    if (scene_ && scene_->root) out.push_back(scene_->root);
    // Survivors come after the screen, so they draw over it and hitTest meets them first. Those
    // with a parent are reached through it.
    for (auto& o : persistent_.objects)
        if (!o->parent()) out.push_back(o.get());
    return out;
}

// Parents come before children and earlier siblings before later ones, so what comes later covers
// what came before. Inactive objects are included; callers filter them.
std::vector<const Object*> Engine::drawOrder() const {
    std::vector<const Object*> out;
    std::function<void(const Object*)> walk = [&](const Object* o) {
        out.push_back(o);
        for (const Object* c : o->children()) walk(c);
    };
    for (const Object* r : roots()) walk(r);
    return out;
}

const Object* Engine::findVisible(std::string_view name) const {
    for (const Object* o : drawOrder())
        if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

// parentBox is the parent as shown and p->rect() the parent as laid out; their ratio scales the
// child. A button 500 wide at scale 1.08 is shown 540 wide, so a child 500 wide becomes 540 too. A
// parent of zero width or height gives the factor 1 instead of a division by zero.
Rect Engine::placeIn(const Object& object, const Rect& parentBox) {
    Rect r = object.rect();
    if (const Object* p = object.parent()) {
        float fx = p->rect().w > 0 ? parentBox.w / p->rect().w : 1;
        float fy = p->rect().h > 0 ? parentBox.h / p->rect().h : 1;
        // With an offset of 200, a child laid out at y 300 appears 100 below the top of an
        // unscaled panel.
        float scrollY = p->kind() == ObjectKind::scrollPanel ? p->scrollOffset() : 0;
        r = {parentBox.x + r.x * fx, parentBox.y + (r.y - scrollY) * fy, r.w * fx, r.h * fy};
    }
    // The object's own scale works about its centre: x 110 with width 500 has its centre at 360,
    // and at 1.08 becomes x 90 with width 540.
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    r.w *= object.scaleX();
    r.h *= object.scaleY();
    return {cx - r.w / 2, cy - r.h / 2, r.w, r.h};
}

Rect Engine::absoluteRect(const Object* object) const {
    const Object* p = object->parent();
    return placeIn(*object, p ? absoluteRect(p) : Rect{});
}

std::optional<Rect> Engine::clipRect(const Object* object) const {
    // Stays empty when no scroll panel encloses the object, which means no clipping. Nested scroll
    // panels narrow the area to their overlap; plain panels don't clip.
    std::optional<Rect> clip;
    for (const Object* p = object->parent(); p; p = p->parent()) {
        if (p->kind() != ObjectKind::scrollPanel) continue;
        Rect r = absoluteRect(p);
        clip = clip ? clip->intersect(r) : r;
    }
    return clip;
}

const Object* Engine::hitTest(float x, float y) const {
    std::vector<const Object*> order = drawOrder();
    // Goes backwards through the draw order, so the topmost object is met first. Objects that
    // don't block taps let them through to what lies beneath.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Object* o = *it;
        if (!o->activeInHierarchy() || !o->blocksTaps()) continue;
        if (!absoluteRect(o).contains(x, y)) continue;
        if (auto clip = clipRect(o); clip && !clip->contains(x, y)) continue;
        // A touch on a button's picture or text belongs to the button.
        for (const Object* a = o; a; a = a->parent())
            if (a->kind() == ObjectKind::button) return a;
        return o;
    }
    return nullptr;
}

bool Engine::animating() const {
    for (const Object* o : drawOrder())
        if (o->activeInHierarchy() && o->animating()) return true;
    // A pending continuation counts as well, even one waiting on an inactive owner.
    return !continuations_.empty();
}

}  // namespace platform
