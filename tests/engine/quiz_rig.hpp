// An engine with only the quiz family's screens and classes, plus whatever
// small layouts a test adds, on memory-only services: for the cases that need
// a state or a layout a user cannot reach by tapping.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.hpp"
#include "platform/debug_log.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace quiz_testing {

// Every name has a picture, so a laid-out sign shows its key.
struct EveryPicture : platform::PictureCatalog {
    bool has(std::string_view name) const override { return !name.empty(); }
};

struct RigOptions {
    unsigned seed = 1;
    bool choiceScreens = true;  // empty "escolheplaca..." screens to land on
    bool secondNetworkReady = false;
};

class QuizRig {
public:
    explicit QuizRig(RigOptions options = {});
    ~QuizRig();

    platform::LayoutRegistry& layouts() { return layouts_; }
    platform::Engine& engine();  // made on first use, after the test has added its layouts

    void open(std::string_view screen);
    void frames(int count = 1);
    // Taps the object's centre and runs one frame; false when no visible enabled button took it.
    bool tap(std::string_view name);
    void back();  // pressed for one frame, then released for one
    void holdBack(int frames);

    const platform::Object* find(std::string_view name);  // visible objects only
    std::string text(std::string_view name);
    platform::Color colour(std::string_view name);
    bool visible(std::string_view name) { return find(name) != nullptr; }
    std::string screen() { return engine().screenName(); }
    std::vector<std::string> log() { return debugLog.takeNew(); }

    platform::DebugLog debugLog;
    platform::SettingsStore store{debugLog};
    platform::ManualClock clock;
    platform::RecordingMobileAds ads{debugLog};
    platform::RecordingSecondNetwork second;
    platform::PlatformSettings settings;

private:
    platform::SeededRandom random_;
    platform::SilentAudio audio_;
    EveryPicture pictures_;
    platform::RecordingAnalytics analytics_{debugLog, platform::DependencyStatus::available, 0};
    platform::LayoutRegistry layouts_;
    platform::ComponentRegistry components_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace quiz_testing
