// The analytics stand-in: how long its check may be made to take, and that a
// check still waiting never keeps the app from ending.
#include "platform/ads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/debug_log.hpp"
#include "support/app_session.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(PlatformSettings, AnalyticsDelayIsAFiniteNumberOfSecondsUpToAnHour) {
    struct Case {
        const char* value;
        double delay;  // what is taken; refused values keep no delay
        bool refused;
    } cases[] = {
        {"0", 0, false},       {"2.5", 2.5, false},  {"3600", 3600, false}, {"inf", 0, true},
        {"-inf", 0, true},     {"nan", 0, true},     {"1e308", 0, true},    {"1e400", 0, true},
        {"-1", 0, true},       {"3600.5", 0, true},  {"100000", 0, true},   {"1s", 0, true},
        {"0x10", 0, true},     {"", 0, true},        {"seconds", 0, true},
    };
    const fs::path folder = testing_support::freshFolder();
    const fs::path ini = folder / "platform.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::ofstream(ini) << "# stand-ins\nanalytics_delay = " << c.value << "\n";
        DebugLog log;
        const PlatformSettings s = PlatformSettings::load(ini.string(), log);
        EXPECT_EQ(s.analyticsDelaySeconds, c.delay);
        const std::vector<std::string> lines = log.takeNew();
        if (c.refused) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "platform settings: " + ini.string() +
                                    ":2: analytics_delay must be a number of seconds from 0 to 3600, not \"" +
                                    c.value + "\"");
        } else {
            EXPECT_TRUE(lines.empty()) << lines[0];
        }
    }
    fs::remove_all(folder);
}

// Runs end() on a thread of its own and says whether it returned within a
// while; one that does not is left running, so the test still ends.
bool endsSoon(std::function<void()> end) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread thread([end = std::move(end), done] {
        end();
        done->set_value();
    });
    if (ended.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        thread.detach();
        return false;
    }
    thread.join();
    return true;
}

TEST(RecordingAnalytics, ACheckStillWaitingEndsWithTheAnalyticsAndNeverCompletes) {
    auto log = std::make_shared<DebugLog>();
    auto completed = std::make_shared<std::atomic<bool>>(false);
    auto analytics = std::make_shared<std::unique_ptr<RecordingAnalytics>>(
        std::make_unique<RecordingAnalytics>(*log, DependencyStatus::available, 3600));
    (*analytics)->checkDependencies([completed](DependencyStatus) { *completed = true; });
    EXPECT_TRUE(endsSoon([analytics, log] { analytics->reset(); })) << "the check's hour kept the analytics alive";
    EXPECT_FALSE(*completed) << "a check cut short reports no status";
}

TEST(RecordingAnalytics, AShortDelayStillCompletesWithItsStatus) {
    DebugLog log;
    RecordingAnalytics analytics(log, DependencyStatus::unavailableOther, 0.05);
    std::atomic<int> status{-1};
    analytics.checkDependencies([&](DependencyStatus s) { status = static_cast<int>(s); });
    analytics.waitForChecks();
    EXPECT_EQ(status, static_cast<int>(DependencyStatus::unavailableOther));
}

// A wait with a bound returns once the check completes, or at the bound with the check still pending.
TEST(RecordingAnalytics, ABoundedWaitTellsWhatIsStillPending) {
    DebugLog log;
    RecordingAnalytics slow(log, DependencyStatus::available, 3600);
    std::atomic<bool> completed{false};
    slow.checkDependencies([&](DependencyStatus) { completed = true; });
    EXPECT_EQ(slow.waitForChecks(0.05), 1u);
    EXPECT_FALSE(completed);

    RecordingAnalytics quick(log, DependencyStatus::available, 0.05);
    quick.checkDependencies([&](DependencyStatus) { completed = true; });
    EXPECT_EQ(quick.waitForChecks(20), 0u);
    EXPECT_TRUE(completed);
}

// The driver's log on an app whose check waits its hour answers, naming the check pending.
TEST(RecordingAnalytics, TheDriversLogDoesNotWaitOutTheDelay) {
    const fs::path folder = testing_support::freshFolder();
    std::ofstream(folder / "platform.ini") << "analytics_delay = 3600\n";
    auto app = std::make_shared<std::unique_ptr<testing_support::AppSession>>(
        std::make_unique<testing_support::AppSession>(std::vector<std::string>{"--data-dir", folder.string()}));
    auto answer = std::make_shared<std::string>();
    EXPECT_TRUE(endsSoon([app, answer] { *answer = (*app)->run("frames 2\nlog"); })) << "log waited out the hour";
    const nlohmann::json log = nlohmann::json::parse(*answer);
    EXPECT_EQ(log["pendingChecks"], 1);
    EXPECT_NE(log["log"].dump().find("analytics: check dependencies"), std::string::npos) << *answer;
    (*app)->run("quit");
    EXPECT_TRUE(endsSoon([app] { app->reset(); }));
    fs::remove_all(folder);
}

// The whole app: quitting while the splash's check waits its hour ends at once.
TEST(RecordingAnalytics, TheAppEndsWhileItsCheckWaitsAnHour) {
    const fs::path folder = testing_support::freshFolder();
    std::ofstream(folder / "platform.ini") << "analytics_delay = 3600\n";
    auto app = std::make_shared<std::unique_ptr<testing_support::AppSession>>(
        std::make_unique<testing_support::AppSession>(std::vector<std::string>{"--data-dir", folder.string()}));
    (*app)->run("frames 2\nquit");
    EXPECT_TRUE(endsSoon([app] { app->reset(); })) << "the app did not end while its analytics check waited";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
