// A small engine of our own for the shell's components: the real component
// classes on layouts a test writes, a memory store, a manual clock and the
// recording ads and analytics layers.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.hpp"
#include "platform/debug_log.hpp"
#include "platform/engine.hpp"
#include "platform/layout.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"

namespace shell_test {

// Every picture name but the empty one is there.
class AnyPicture : public platform::PictureCatalog {
public:
    bool has(std::string_view name) const override { return !name.empty(); }
};

class ShellRig {
public:
    explicit ShellRig(platform::DeviceLanguage language = platform::DeviceLanguage::unknown,
                      platform::PlatformSettings settings = {});
    ~ShellRig();

    // Adds a screen made of one root panel holding the given children.
    void addScreen(std::string name, platform::LayoutNode root);
    // Opens a screen between frames, building the engine the first time.
    void open(std::string_view screen);
    // Advances the clock by one frame (1/60 s) and runs that frame, n times.
    void frames(int n);
    // Taps the middle of a visible object; the tap is handled in the next frame, which runs.
    void tap(std::string_view name);

    platform::Engine& engine() { return *engine_; }
    const platform::Object* find(std::string_view name) const { return engine_->findVisible(name); }
    std::string screen() const { return engine_->screenName(); }
    // Every log line so far, with the analytics workers joined.
    std::vector<std::string> log();

    platform::LayoutRegistry layouts;
    platform::ComponentRegistry components;
    platform::DebugLog debugLog;
    platform::SettingsStore store{debugLog};
    platform::ManualClock clock;
    platform::SeededRandom random{1};
    platform::SilentAudio audio;
    AnyPicture pictures;
    platform::RecordingMobileAds ads{debugLog};
    platform::RecordingSecondNetwork second;
    platform::RecordingAnalytics analytics;

private:
    platform::PlatformSettings settings_;
    platform::DeviceLanguage language_;
    std::unique_ptr<platform::Engine> engine_;
};

// A data folder of the test's own, with an optional platform.ini, removed afterwards.
class DataDir {
public:
    explicit DataDir(std::string_view platformIni = "");
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A resource folder holding the pictures the shell's screens name, as empty
// files: the tests need not wait for the generated artwork. One per program.
const std::string& shellPictureFolder();

// How many log lines equal line.
long countLines(const std::vector<std::string>& log, std::string_view line);

// Layout helpers for the tests' own screens.
platform::LayoutNode node(std::string name, platform::ObjectKind kind, platform::Rect rect = {0, 0, 100, 100});
platform::LayoutNode tapButton(std::string name, platform::Rect rect, std::string operation);

}  // namespace shell_test
