// splash: the launch screen's component. Sets the frame rate, starts the
// analytics dependency check, waits for the splash animation to reach
// "splash2" and three seconds more, shows the second network's ad when one
// is ready and the app is in the foreground, and loads the menu.
#pragma once

#include <string_view>

#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace shell {

inline constexpr int kFrameRate = 60;
inline constexpr std::string_view kSplashEndState = "splash2";
inline constexpr double kSplashWaitSeconds = 3;

// The line written when the dependency check fails, followed by the status name.
inline constexpr std::string_view kAnalyticsErrorLine = "Could not resolve all analytics dependencies: ";

// Completion of the dependency check. Runs on the analytics worker thread, so
// it touches nothing of the app: only the analytics layer and the log.
void onDependencyCheck(platform::Analytics& analytics, platform::DebugLog& log, platform::DependencyStatus status);

class Splash : public platform::Component {
public:
    platform::Object* splashanim = nullptr;  // the splash animation, set in the layout

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;
    void focus(bool focused) override;
    void pause(bool paused) override;

    void menu();

    bool isPaused = false;  // in the background or without focus
    bool inter = false;     // the menu continuation has started
};

}  // namespace shell
