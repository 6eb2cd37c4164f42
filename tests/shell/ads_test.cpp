// Ads start-up and the banner, with the identifiers from the settings.
#include <gtest/gtest.h>

#include <string>

#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using platform::ObjectKind;
using shell_test::countLines;
using testing_support::AppSession;

// The identifiers differ from one another, so a log line tells which setting was used.
constexpr const char* kIni =
    "app_id = ca-app-pub-1111111111111111~1111111111\n"
    "second_app_id = ca-app-pub-2222222222222222~2222222222\n"
    "banner_unit = ca-app-pub-1111111111111111/3333333333\n"
    "test_device = 0123456789ABCDEF0123456789ABCDEF\n";

TEST(Ads, TheSplashInitialisesAndShowsNoBanner) {
    shell_test::DataDir dir(kIni);
    // Without a --screen argument the session begins on the splash, the app's normal start.
    AppSession s({"--data-dir", dir.path()});
    s.run("frames 2");
    std::vector<std::string> log = s.log();
    EXPECT_EQ(countLines(log, "ads: initialize ca-app-pub-1111111111111111~1111111111"), 1);
    EXPECT_TRUE(s.host().ads().visibleBanners().empty());
}

TEST(Ads, EachBannerScreenShowsItsOwnBannerAndHidesItOnLeaving) {
    shell_test::DataDir dir(kIni);
    AppSession s({"--data-dir", dir.path(), "--screen", "menu"});
    s.run("frames 1");
    std::vector<std::string> log = s.log();
    EXPECT_EQ(countLines(log, "ads: banner 1 created for ca-app-pub-1111111111111111/3333333333 top right"), 1);
    EXPECT_EQ(countLines(log, "ads: banner 1 load, test devices 0123456789ABCDEF0123456789ABCDEF"), 1);
    EXPECT_EQ(s.host().ads().visibleBanners(), std::vector<int>{1});

    // The tap changes the screen, and the extra frame gives the new screen's components a step to
    // create and load their banner.
    s.run("tap escolheplaca\nframes 1");
    ASSERT_EQ(s.dump()["screen"], "escolheplacaen");
    log = s.log();
    EXPECT_EQ(countLines(log, "ads: banner 1 hidden"), 1);
    EXPECT_EQ(countLines(log, "ads: banner 2 load, test devices 0123456789ABCDEF0123456789ABCDEF"), 1);
    // Comparing the whole list checks two things: the new screen gets a banner with the next
    // number, and banner 1 is no longer among the visible ones.
    EXPECT_EQ(s.host().ads().visibleBanners(), std::vector<int>{2});
}

TEST(Ads, AScreenWithoutBannerShowsNone) {
    shell_test::ShellRig rig;
    // This screen carries all the ad components and "plain" carries none, so a banner visible on
    // "plain" could only be left over from here.
    platform::LayoutNode withAds = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
    withAds.components.push_back({"Appid", {}, {}});
    withAds.components.push_back({"Ads", {}, {}});
    withAds.components.push_back({"Banner", {}, {}});
    rig.addScreen("ads", withAds);
    rig.addScreen("plain", shell_test::node("root", ObjectKind::panel));
    // The rig is given no settings text, so the log is expected to hold the default identifiers.
    platform::PlatformSettings defaults;

    // The second round shows that coming back creates a fresh banner, number 2, which is hidden
    // again on leaving. A size of 1 also rules out banner 1 returning beside it.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        rig.open("ads");
        rig.frames(1);
        EXPECT_EQ(rig.ads.visibleBanners().size(), 1u);
        rig.open("plain");
        rig.frames(1);
        EXPECT_TRUE(rig.ads.visibleBanners().empty());
    }
    std::vector<std::string> log = rig.log();
    // Every load initialises again, the main identifier first.
    EXPECT_EQ(countLines(log, "ads: initialize " + defaults.appId), 2);
    EXPECT_EQ(countLines(log, "ads: initialize " + defaults.secondAppId), 2);
    EXPECT_EQ(countLines(log, "ads: banner 2 hidden"), 1);
}

}  // namespace
