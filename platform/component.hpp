// The base of every screen component: lifecycle steps, operations bound by
// name from layouts, fields bound to the screen's objects, and continuations.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device_language.hpp"
#include "platform/object.hpp"

namespace platform {

class Engine;
class SettingsStore;
class DebugLog;
class MobileAds;
class SecondAdNetwork;
class Analytics;
struct ComponentSpec;
struct PlatformSettings;

// Resolves a component's fields from its layout entry while the screen is built.
class Binder {
public:
    Binder(const ComponentSpec& entry, std::function<Object*(std::string_view)> find);

    // The object named for this field; stays null when the layout binds none.
    void object(std::string_view field, Object*& target);
    void number(std::string_view field, int& target);
    void number(std::string_view field, float& target);
    void text(std::string_view field, std::string& target);

private:
    const ComponentSpec& entry_;
    std::function<Object*(std::string_view)> find_;
};

// What the engine offers a component while it runs.
class Context {
public:
    explicit Context(Engine& engine) : engine_(engine) {}

    SettingsStore& store() const;
    DebugLog& log() const;
    int random(int lower, int upper) const;  // [lower, upper)
    void loadScreen(std::string_view name) const;  // carried out after the current step
    bool backWentDown() const;
    bool backHeld() const;
    double deltaTime() const;  // duration of the last frame
    void setTargetFrameRate(int fps) const;
    DeviceLanguage deviceLanguage() const;
    void quit() const;
    void setAudioPaused(bool paused) const;
    void play(Object* sound) const;
    // Loads a picture by name from the resources; a missing one leaves the object without picture.
    void loadPicture(Object* target, std::string_view name) const;
    void destroy(Object* object) const;
    bool exists(const Object* object) const;
    MobileAds& ads() const;
    SecondAdNetwork& secondNetwork() const;
    Analytics& analytics() const;
    const PlatformSettings& settings() const;

private:
    Engine& engine_;
};

class Component {
public:
    virtual ~Component() = default;

    const std::string& className() const { return className_; }
    Object& object() const { return *object_; }

    // Operation names as buttons bind them.
    const std::map<std::string, std::function<void()>, std::less<>>& operations() const { return operations_; }

protected:
    Component() = default;

    // Registered in the constructor so layouts can bind them when the screen is built.
    void operation(std::string name, std::function<void()> run) { operations_[std::move(name)] = std::move(run); }

    const Context& ctx() const { return *ctx_; }
    void after(double seconds, std::function<void()> then);
    void nextFrame(std::function<void()> then);

    virtual void bind(Binder&) {}
    virtual void create() {}
    virtual void start() {}
    virtual void frame() {}
    virtual void teardown() {}
    virtual void focus(bool) {}
    virtual void pause(bool) {}

private:
    friend class Engine;
    std::string className_;
    Object* object_ = nullptr;
    const Context* ctx_ = nullptr;
    Engine* engine_ = nullptr;
    std::map<std::string, std::function<void()>, std::less<>> operations_;
    bool created_ = false;
    bool started_ = false;
};

// Component classes by the name that layouts use.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    void add(std::string className, Factory factory);
    std::unique_ptr<Component> make(std::string_view className) const;
    bool has(std::string_view className) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
