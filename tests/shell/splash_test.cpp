// The splash screen's road to the menu, on the real splash and on screens of our own.
#include "shell/splash.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using platform::ObjectKind;
using shell_test::countLines;
using shell_test::DataDir;
using testing_support::AppSession;

// Empty once the animation is not shown, as on the menu, so a comparison fails there instead of
// following a null pointer.
std::string state(AppSession& s) {
    nlohmann::json d = s.dump();
    const nlohmann::json* anim = AppSession::find(d, "splashanim");
    return anim ? (*anim)["state"].get<std::string>() : "";
}

std::string screen(AppSession& s) { return s.dump()["screen"]; }

// The waits add up to 1.4, 1.6, 4.4 and 4.6 s after the first frame. They bracket the change to
// splash2 near 1.5 s and the menu 3 s later, near 4.5 s, each within 0.2 s.
TEST(Splash, WaitsForTheSecondFrameAndThreeSecondsMore) {
    AppSession s;
    EXPECT_EQ(s.dump()["frameRate"], 30);  // the platform's default until the splash starts
    s.run("frames 1");
    EXPECT_EQ(s.dump()["frameRate"], 60);
    s.run("wait 1.4");
    EXPECT_EQ(state(s), "splash1");
    s.run("wait 0.2");
    EXPECT_EQ(state(s), "splash2");
    s.run("wait 2.8");
    EXPECT_EQ(screen(s), "splash");
    s.run("wait 0.2");
    EXPECT_EQ(screen(s), "menu");
    std::vector<std::string> log = s.log();
    EXPECT_EQ(countLines(log, "analytics: check dependencies"), 1);
    EXPECT_EQ(countLines(log, "analytics: collection enabled"), 1);
    EXPECT_EQ(countLines(log, "analytics: default instance"), 1);
    EXPECT_EQ(countLines(log, "second network: show"), 0);  // none ready
}

TEST(Splash, SecondNetworkAdByFocusAndPause) {
    struct Case {
        const char* name;
        const char* during;  // commands given 1 s into the 3-second wait
        const char* later;   // and 1 s after that
        bool shown;
    };
    // What counts is the state left by the last notification before the wait ends. In the last
    // case focus never comes back, yet "pause 0" alone is enough for the ad to show.
    const Case cases[] = {
        {"foreground", "", "", true},
        {"focus lost and regained", "focus 0", "focus 1", true},
        {"without focus at the end", "focus 0", "", false},
        {"in the background at the end", "pause 1", "", false},
        {"paused and resumed", "pause 1", "pause 0", true},
        {"the last notification wins", "focus 0", "pause 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a ready network no ad would show in any case, and the rows expecting none would
        // prove nothing.
        DataDir dir("second_network_ready = 1\n");
        AppSession s({"--data-dir", dir.path()});
        // At 2.5 s splash2 has been up for about 1 s. The first command thus falls at 2.5 s, the
        // second at 3.5 s, and the wait ends near 4.5 s, before the script stops at 5 s.
        s.run("wait 2.5");
        ASSERT_EQ(state(s), "splash2");
        s.run(std::string(c.during) + "\nwait 1\n" + c.later + "\nwait 1.5");
        EXPECT_EQ(screen(s), "menu");
        EXPECT_EQ(countLines(s.log(), "second network: show"), c.shown ? 1 : 0);
    }
}

// The check decides only whether collection and the default instance follow; the road to the menu
// does not depend on it.
TEST(Splash, AFailedDependencyCheckLogsItsLineAndGoesOn) {
    DataDir dir("analytics_status = UnavailableOther\n");
    AppSession s({"--data-dir", dir.path()});
    s.run("wait 5");
    EXPECT_EQ(screen(s), "menu");
    std::vector<std::string> log = s.log();
    EXPECT_EQ(countLines(log, "Could not resolve all analytics dependencies: UnavailableOther"), 1);
    EXPECT_EQ(countLines(log, "analytics: collection enabled"), 0);
    EXPECT_EQ(countLines(log, "analytics: default instance"), 0);
}

TEST(Splash, ACheckThatCompletesAfterTheMenuStillWritesItsLine) {
    // The menu comes up near 4.5 s on the manual clock, so a delay of 1 can end after it only
    // because the delay does not follow that clock.
    DataDir dir("analytics_status = UnavailableMissingDependency\nanalytics_delay = 1\n");
    AppSession s({"--data-dir", dir.path()});
    s.run("wait 5");
    ASSERT_EQ(screen(s), "menu");
    std::vector<std::string> log = s.log();  // joins the check
    auto menuLine = std::find(log.begin(), log.end(), "pegou lingua");
    auto checkLine =
        std::find(log.begin(), log.end(), "Could not resolve all analytics dependencies: UnavailableMissingDependency");
    // Both lines must be found before they are compared: a missing check line would be end(),
    // which lies after the menu line and would pass the order test.
    ASSERT_NE(menuLine, log.end());
    ASSERT_NE(checkLine, log.end());
    EXPECT_LT(menuLine, checkLine);
}

// A splash of our own with no "menu" to load, so nothing ends it.
class SplashRig : public shell_test::ShellRig {
public:
    // Builds and opens the screen but runs no frame, so the test decides how much time passes. The
    // given states are the only ones the animation has.
    explicit SplashRig(std::vector<platform::AnimationState> states)
        : ShellRig(platform::DeviceLanguage::english, ready()) {
        platform::LayoutNode root = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
        // Ties the component's "splashanim" to the child named "anim" that is added below; the two
        // names must agree.
        root.components.push_back({"splash", {{"splashanim", "anim"}}, {}});
        platform::LayoutNode anim = shell_test::node("anim", ObjectKind::animation);
        anim.states = std::move(states);
        root.children.push_back(anim);
        addScreen("splash", root);
        open("splash");
    }

private:
    // Static because its result is an argument to the base constructor, which runs before the rest
    // of this object exists.
    static platform::PlatformSettings ready() {
        platform::PlatformSettings s;
        s.secondNetworkReady = true;
        return s;
    }
};

// Matches a part of the line, unlike countLines, which needs the whole line to be equal.
long missingMenuLines(const std::vector<std::string>& log) {
    return std::count_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.find("no screen named \"menu\"") != std::string::npos; });
}

// 600 frames are 10 s, far beyond the 3 s wait, and splash2 holds throughout. A continuation
// started anew in later frames would give more than one ad and more than one failed menu load.
TEST(Splash, TheMenuContinuationStartsOnceWhileTheAnimationHolds) {
    SplashRig rig({{"splash2", "", 0}});
    rig.frames(60 * 10);
    std::vector<std::string> log = rig.log();
    EXPECT_EQ(countLines(log, "second network: show"), 1);
    EXPECT_EQ(missingMenuLines(log), 1);
}

// The network is ready here too, so the missing ad shows that the wait never began in 3600 frames,
// or 60 s.
TEST(Splash, WithoutTheStateItStaysForever) {
    SplashRig rig({{"splash1", "", 0}});
    rig.frames(60 * 60);
    EXPECT_EQ(rig.screen(), "splash");
    std::vector<std::string> log = rig.log();
    EXPECT_EQ(countLines(log, "second network: show"), 0);
    EXPECT_EQ(missingMenuLines(log), 0);
}

}  // namespace
