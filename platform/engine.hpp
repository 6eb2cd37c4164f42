// The platform's runtime: builds screens from layouts, runs the component
// lifecycle one frame at a time, routes taps and the back key, runs
// continuations and carries out screen loads after the step that asked.
// Backends (headless, SDL) drive it and draw what it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/ads.hpp"
#include "platform/component.hpp"
#include "platform/device_language.hpp"
#include "platform/layout.hpp"
#include "platform/object.hpp"
#include "platform/services.hpp"

namespace platform {

class SettingsStore;
class DebugLog;

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct EngineServices {
    SettingsStore& store;
    DebugLog& log;
    Clock& clock;
    RandomSource& random;
    AudioOutput& audio;
    const PictureCatalog& pictures;
    MobileAds& ads;
    SecondAdNetwork& secondNetwork;
    Analytics& analytics;
    PlatformSettings settings;
    DeviceLanguage language = DeviceLanguage::unknown;
};

class Engine {
public:
    Engine(EngineServices services, const LayoutRegistry& layouts, const ComponentRegistry& components);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads a screen at once (between frames); false, with one log line, when it cannot.
    bool open(std::string_view screen);
    // Builds a screen without showing it; throws LayoutError naming the fault.
    void validate(std::string_view screen) const;

    // Input for the next frame, in reference coordinates.
    void tap(float x, float y);
    void scroll(float x, float y, float dy);
    void setBackKey(bool down) {
        if (down && !backPressed_) backPressEdge_ = true;
        backPressed_ = down;
    }

    void runFrame();
    void setFocus(bool focused);
    void setPaused(bool paused);
    void requestLoad(std::string_view screen) { pending_ = std::string(screen); }
    void requestQuit() { quit_ = true; }

    const std::string& screenName() const { return screenName_; }
    // Roots in draw order: the screen's, then the objects that survive loads.
    std::vector<const Object*> roots() const;
    // Every object in draw order (later ones are drawn on top).
    std::vector<const Object*> drawOrder() const;
    const Object* findVisible(std::string_view name) const;
    Rect absoluteRect(const Object* object) const;
    // The object's box once its parent's is placed (with no parent, its own rect): in the
    // parent's frame, moved by a scroll panel's offset, scaled about its centre.
    static Rect placeIn(const Object& object, const Rect& parentBox);
    // The clip rectangle of an object's nearest scrolling ancestor, if any.
    std::optional<Rect> clipRect(const Object* object) const;
    // What a touch at this point reaches: the button, or the object that absorbs it, or null.
    const Object* hitTest(float x, float y) const;

    uint64_t revision() const { return revision_; }
    // Whether the screen has run its start steps and a first frame step since it was
    // loaded; until then it shows its layout's state and is not to be drawn.
    bool screenReady() const { return screenReady_; }
    bool animating() const;
    int targetFrameRate() const { return targetFps_; }
    bool quitRequested() const { return quit_; }
    bool audioPaused() const { return audioPaused_; }
    double deltaTime() const { return deltaTime_; }
    long frameCount() const { return frameCount_; }
    const EngineServices& services() const { return services_; }

private:
    friend class Context;
    friend class Component;

    struct Scene {
        std::vector<std::unique_ptr<Object>> objects;  // pre-order
        std::vector<std::unique_ptr<Component>> components;  // layout order
        Object* root = nullptr;
    };
    struct Continuation {
        Component* owner;
        double due;       // clock time, or
        long frame;       // the frame from which it may run
        std::function<void()> run;
    };

    std::unique_ptr<Scene> build(const Layout& layout) const;
    Object* buildNode(Scene& scene, const LayoutNode& node, Object* parent) const;
    void carryOutLoad();
    void runCreate(Component& c);
    void guarded(Component& c, const char* step, const std::function<void()>& run);
    void teardownScene(Scene& scene, bool persistentToo);
    void destroyPending();
    void schedule(Component* owner, double seconds, bool nextFrame, std::function<void()> run);
    bool live(const Object* object) const;
    std::vector<Component*> allComponents() const;
    void playOnCreate(Scene& scene);

    EngineServices services_;
    const LayoutRegistry& layouts_;
    const ComponentRegistry& registry_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<Scene> scene_;
    Scene persistent_;  // objects that survive loads, with their components
    std::string screenName_;
    std::optional<std::string> pending_;
    std::vector<Continuation> continuations_;
    std::vector<const Object*> toDestroy_;
    std::unordered_set<const Object*> live_;  // every object of the screen and the persistent scene
    std::vector<std::pair<float, float>> taps_;
    std::vector<std::tuple<float, float, float>> scrolls_;
    bool backPressed_ = false;
    bool backPressEdge_ = false;  // a press since the last frame, even if already released
    bool backWentDown_ = false;
    bool backHeld_ = false;
    double lastFrameTime_ = 0;
    double deltaTime_ = 0;
    long frameCount_ = 0;
    int targetFps_ = 30;  // the platform's own pace until the app asks for another
    bool quit_ = false;
    bool screenReady_ = false;
    bool audioPaused_ = false;
    mutable uint64_t revision_ = 1;
};

}  // namespace platform
