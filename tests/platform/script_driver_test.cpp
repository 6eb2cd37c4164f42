/*
 * Feeds text commands to a script driver and checks both its answers and what they did to a small
 * app. The fixture builds a host on a fresh data folder, opens a one-screen layout and passes each
 * script through string streams, so a test sees just the lines its own script produced. A
 * component writes taps and back presses to the settings store, where they can be read back
 * through the driver or directly. Queries and errors answer with one line of JSON, while commands
 * such as set and quit print nothing when they succeed.
 */
#include "platform/headless/script_driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/app_session.hpp"

namespace platform {
namespace {

using nlohmann::json;

// Counts taps and back presses into the store, so the driver's effects are visible.
class Counter : public Component {
public:
    // Both counters and log lines go through the component's context, the same services the
    // driver's get, store and log commands read. A key not yet written reads as 0, so the first
    // bump stores 1.
    Counter() {
        operation("bump", [this] { ctx().store().write("bumps", ctx().store().read("bumps") + 1); });
        operation("hide", [this] {
            if (target_) target_->setActive(false);
            ctx().log().write("hid it");
        });
    }
    void bind(Binder& b) override { b.object("target", target_); }
    // The two counts differ on purpose: "downs" grows once per press, "held" once per frame of it.
    void frame() override {
        if (ctx().backWentDown()) ctx().store().write("downs", ctx().store().read("downs") + 1);
        if (ctx().backHeld()) ctx().store().write("held", ctx().store().read("held") + 1);
    }

private:
    Object* target_ = nullptr;
};

LayoutNode node(std::string name, ObjectKind kind, Rect rect) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = kind;
    n.rect = rect;
    return n;
}

class DriverTest : public testing::Test {
protected:
    void SetUp() override {
        components.add("Counter", [] { return std::make_unique<Counter>(); });
        layouts.add("tiny", [] {
            Layout l;
            l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
            // The counter's target is the bump button, so tapping "hide" makes that button
            // invisible to later commands.
            l.root.components.push_back(ComponentSpec{"Counter", {{"target", "bump"}}, {}});
            LayoutNode bump = node("bump", ObjectKind::button, {0, 0, 200, 100});
            bump.onTap = TapBinding{"bump", ""};
            // The accent, the curly quotes and the trailing blank are there to show that a dump
            // returns text unchanged.
            bump.add(node("bumpText", ObjectKind::text, {0, 0, 200, 100})).text = "Más ”x” ";
            l.root.add(bump);
            LayoutNode hide = node("hide", ObjectKind::button, {0, 200, 200, 100});
            hide.onTap = TapBinding{"hide", ""};
            l.root.add(hide);
            LayoutNode off = node("off", ObjectKind::button, {0, 400, 200, 100});
            // Bound to the same operation as the working button, so a tap wrongly let through
            // would raise "bumps".
            off.onTap = TapBinding{"bump", ""};
            off.enabled = false;
            l.root.add(off);
            l.root.add(node("sign", ObjectKind::sprite, {300, 0, 100, 100}));
            return l;
        });
        dir = testing_support::freshFolder();
        HostOptions o;
        o.dataDir = dir;
        o.seed = 7;
        o.language = "fr";
        host = std::make_unique<Host>(o, clock, audio, layouts, components);
        // The screen must be open before any command runs, since taps and dumps look for objects
        // on the current screen.
        ASSERT_TRUE(host->engine().open("tiny"));
        driver = std::make_unique<ScriptDriver>(*host, clock);
    }
    // The driver refers to the host, so it goes first; the folder goes last, once the host using
    // it is gone.
    void TearDown() override {
        driver.reset();
        host.reset();
        std::filesystem::remove_all(dir);
    }
    // Each call has its own streams but shares the driver and host, so the store, the screen and
    // the clock carry over from one call to the next.
    std::string run(std::string_view commands) {
        std::istringstream in{std::string(commands)};
        std::ostringstream out;
        driver->runAll(in, out);
        return out.str();
    }

    LayoutRegistry layouts;
    ComponentRegistry components;
    ManualClock clock;
    SilentAudio audio;
    std::filesystem::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptDriver> driver;
};

TEST_F(DriverTest, DumpListsVisibleObjectsWithTheirState) {
    json d = json::parse(run("frames 1\ndump"));
    EXPECT_EQ(d["screen"], "tiny");
    std::map<std::string, json> byName;
    // Indexed by name because the checks should not depend on the order in which the dump lists
    // objects.
    for (auto& o : d["objects"]) byName[o["name"]] = o;
    EXPECT_EQ(byName["bump"]["kind"], "button");
    EXPECT_EQ(byName["bump"]["enabled"], true);
    EXPECT_EQ(byName["off"]["enabled"], false);
    EXPECT_EQ(byName["bumpText"]["text"], "Más ”x” ");  // unchanged, trailing blank included
    EXPECT_TRUE(byName["sign"]["picture"].is_null());
    EXPECT_EQ(byName["bump"]["color"].size(), 4u);
    EXPECT_EQ(byName["bump"]["scale"], json::array({1.0, 1.0}));
}

TEST_F(DriverTest, TapGoesThroughTheTouchPath) {
    EXPECT_EQ(run("tap bump\ntap bump\nget bumps"), "{\"key\":\"bumps\",\"value\":2}\n");
    // A disabled button is not reached; the driver says so and the app does nothing.
    json miss = json::parse(run("tap off"));
    EXPECT_EQ(miss["reached"], false);
    // Still 2: the disabled button shares the bump operation, so 3 would mean the tap had reached
    // it.
    EXPECT_EQ(host->store().read("bumps"), 2);
    // Hidden: no visible object of that name is an error line, and the driver goes on.
    run("tap hide");
    json err = json::parse(run("tap bump"));
    EXPECT_EQ(err["error"], "no visible object named \"bump\"");
    EXPECT_EQ(run("get bumps"), "{\"key\":\"bumps\",\"value\":2}\n");
}

TEST_F(DriverTest, BackIsOneFrameDownHoldIsHeldFrames) {
    // "back" gives one down and one held frame, and the hold gives one down and five held: 2 and 6
    // in total. The two frames at the end would raise the held count if the key had stayed down.
    run("back\nhold back 5\nframes 2");
    EXPECT_EQ(host->store().read("downs"), 2);
    EXPECT_EQ(host->store().read("held"), 6);
}

TEST_F(DriverTest, StoreSetGetAndLog) {
    run("set lingua 8\nset other -3");
    json s = json::parse(run("store"));
    EXPECT_EQ(s["lingua"], 8);
    EXPECT_EQ(s["other"], -3);
    // Empties the log of earlier lines, because each "log" command returns only what was written
    // since the last one.
    run("log");
    run("tap hide");
    EXPECT_EQ(json::parse(run("log"))["log"], json::array({"hid it"}));
    EXPECT_EQ(json::parse(run("log"))["log"], json::array());
}

TEST_F(DriverTest, BadCommandsAreOneErrorLineEachAndTheDriverGoesOn) {
    // The last value of "set" here is above 2147483647, the largest 32-bit integer, so it must be
    // refused rather than cut down to fit.
    const char* bad[] = {"jump", "frames x", "frames -1", "set lingua", "set lingua 9999999999", "focus 2",
                         "hold front 3", "wait soon", "load nowhere"};
    for (const char* line : bad) {
        std::string out = run(line);
        // Parsing the whole output also proves there is a single answer, since json::parse rejects
        // anything but white space after the first value.
        json j = json::parse(out);
        EXPECT_TRUE(j.contains("error")) << line << " -> " << out;
        EXPECT_EQ(j["command"], line);
    }
    // Neither refused "set" left a value behind, so the key still reads as 0.
    EXPECT_EQ(run("get lingua"), "{\"key\":\"lingua\",\"value\":0}\n");
}

// Input a script may send that must be refused, each with its one answer line:
// valid JSON whatever the bytes, an error naming the command, nothing run, and
// the driver still answering afterwards.
TEST_F(DriverTest, RefusedInputIsOneValidJsonErrorAndRunsNothing) {
    struct Case {
        std::string line;
        const char* error;  // what the error says, in part
    } cases[] = {
        {"get \xff", nullptr},  // answered, not refused: the key is read like any other
        {"\xff\xfe", "unknown command"},
        {"tap \xc3", "no visible object"},
        {"load \xed\xa0\x80", "no screen named"},
        {"set \xff 1x", "is not a 32-bit whole number"},
        {"frames 36001", "from 0 to 36000"},
        {"frames 99999999999999999999", "from 0 to 36000"},
        {"hold back 1000000", "from 0 to 36000"},
        {"wait 1e6", "more than 600 seconds"},
        {"wait 600.01", "more than 600 seconds"},
        {"wait inf", "more than 600 seconds"},
        {"wait nan", "is not a number of seconds"},
        {"wait -1", "is not a number of seconds"},
        {"shot out.png", "without the SDL renderer"},
    };
    const long before = host->engine().frameCount();
    for (const Case& c : cases) {
        const std::string out = run(c.line);
        ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.line << " -> " << out;
        json j;
        ASSERT_NO_THROW(j = json::parse(out)) << c.line << " -> " << out;
        // A null error marks the one line that is answered normally: a key of odd bytes that was
        // never set has the value 0.
        if (!c.error) {
            EXPECT_EQ(j["value"], 0) << out;
            continue;
        }
        EXPECT_NE(j["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << out;
        // Only the type is checked, since bytes that are not valid UTF-8 cannot appear unchanged
        // in valid JSON.
        EXPECT_TRUE(j["command"].is_string()) << out;
    }
    EXPECT_EQ(host->engine().frameCount(), before);
    EXPECT_EQ(run("set kept 1\nget kept"), "{\"key\":\"kept\",\"value\":1}\n");
    // A key of any bytes is kept and listed as valid JSON too.
    run("set \xff\xfe 5");
    // The library's own dump throws on invalid UTF-8 by default, so a stored key like this one
    // would break the listing if it were passed on as it is.
    EXPECT_NO_THROW(json::parse(run("store")));
    EXPECT_NO_THROW(json::parse(run("dump")));
    // The longest wait allowed runs all of it.
    run("wait 600");
    // The exact sum also shows that the set, get, store and dump commands above ran no frames of
    // their own.
    EXPECT_EQ(host->engine().frameCount(), before + 36000);
}

// A shot right after a load shows the screen as the window first draws it: its
// start and first frame steps ran (the result heading and the score are set).
TEST(DriverShot, AShotRightAfterALoadShowsTheStartedScreen) {
    testing_support::AppSession app;
    struct Seen {
        std::string screen, heading, score;
        long frame = 0;
    };
    std::vector<Seen> seen;
    ManualClock clock;
    // Stands in for the renderer: instead of drawing, it records what is on screen at the moment
    // the driver asks for the picture. An object that is not visible gives an empty string, which
    // fails the checks below without using a null pointer.
    ScriptDriver driver(app.host(), clock, [&](const std::string&) {
        const Engine& e = app.engine();
        const Object* heading = e.findVisible("acertos");
        const Object* score = e.findVisible("pontos");
        seen.push_back({e.screenName(), heading ? heading->text() : "", score ? score->text() : "",
                        e.frameCount()});
        return std::string();
    });
    std::ostringstream out;
    // The settings come before the load because the result screen takes its language and score
    // from them when it starts.
    for (const char* line : {"set lingua 1", "set pontuacaotemp 37", "load resultado", "shot a.png", "shot b.png"})
        driver.run(line, out);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].screen, "resultado");
    EXPECT_EQ(seen[0].heading, "ACERTOS");
    EXPECT_EQ(seen[0].score, "37");
    EXPECT_EQ(seen[1].frame, seen[0].frame) << "a screen already started is shot without running a frame";
}

TEST(DriverStart, AnUnknownFirstScreenIsAValidJsonError) {
    // Names with quotes, a backslash or invalid UTF-8 would break the JSON if they were pasted
    // into the message without escaping.
    for (const char* name : {"nowhere", "say \"hi\" \\ back", "\xff\xfe"}) {
        const std::string out = ScriptDriver::noSuchScreen(name);
        json j;
        ASSERT_NO_THROW(j = json::parse(out)) << out;
        EXPECT_EQ(j["error"].get<std::string>().rfind("no screen named \"", 0), 0u) << out;
    }
    EXPECT_EQ(json::parse(ScriptDriver::noSuchScreen("say \"hi\""))["error"], "no screen named \"say \"hi\"\"");
}

TEST_F(DriverTest, WaitAdvancesTheClockAtSixtyFramesPerSecond) {
    long before = host->engine().frameCount();
    double t = clock.now();
    run("wait 1.5");
    // 1.5 seconds at 60 frames per second is 90 frames. The clock check needs a tolerance because
    // 1/60 has no exact binary form and the steps add up with rounding.
    EXPECT_EQ(host->engine().frameCount() - before, 90);
    EXPECT_NEAR(clock.now() - t, 1.5, 1e-9);
}

TEST_F(DriverTest, QuitStopsReadingAndCommits) {
    // The line after "quit" must not run, so the value stays 4; the clean store shows that the
    // pending write was committed.
    EXPECT_EQ(run("set kept 4\nquit\nset kept 5"), "");
    EXPECT_EQ(host->store().read("kept"), 4);
    EXPECT_FALSE(host->store().dirty());
}

}  // namespace
}  // namespace platform
