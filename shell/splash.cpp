#include "shell/splash.hpp"

#include <string>

#include "platform/debug_log.hpp"
#include "shell/screen_router.hpp"

namespace shell {

void onDependencyCheck(platform::Analytics& analytics, platform::DebugLog& log, platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::available) {
        analytics.setCollectionEnabled(true);
        analytics.defaultInstance();
    } else {
        log.write(std::string(kAnalyticsErrorLine) + std::string(platform::statusName(status)));
    }
}

void Splash::bind(platform::Binder& b) { b.object("splashanim", splashanim); }

void Splash::start() {
    ctx().setTargetFrameRate(kFrameRate);
    // The analytics layer and the log outlive every screen; the handler keeps
    // references to them only, so it may complete after the splash is gone.
    platform::Analytics& analytics = ctx().analytics();
    platform::DebugLog& log = ctx().log();
    analytics.checkDependencies(
        [&analytics, &log](platform::DependencyStatus status) { onDependencyCheck(analytics, log, status); });
}

void Splash::frame() {
    if (splashanim && splashanim->stateName() == kSplashEndState && !inter) {
        menu();
        inter = true;
    }
}

void Splash::menu() {
    after(kSplashWaitSeconds, [this] {
        if (ctx().secondNetwork().isReady() && !isPaused) ctx().secondNetwork().show();
        ctx().loadScreen(kMenuScreen);  // does not wait for the ad to close
    });
}

void Splash::focus(bool focused) { isPaused = !focused; }

void Splash::pause(bool paused) { isPaused = paused; }

}  // namespace shell
