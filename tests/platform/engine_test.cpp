/*
 * Drives the engine frame by frame over small hand-made layouts and checks the order in which
 * components are created, started, stepped and torn down. Recorder components append tagged
 * entries to one journal owned by the fixture, and tests drain it with take() between steps, so
 * each expectation covers only what happened since the last drain. Time comes from a manual clock
 * that moves only in the fixture's frame(), which makes delays exact. Layouts and component
 * factories are registered in SetUp, before a test opens a screen by name.
 */
#include "platform/engine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"

namespace platform {
namespace {

// Writes every lifecycle step it sees to a shared journal.
class Recorder : public Component {
public:
    // Operations are registered here by the names that tap bindings use. Their bodies read target_
    // and hidden_ only when they run, because bind fills those members after construction.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {
        operation("poke", [this] { note("poke"); });
        // The note comes after the load request, so its place in the journal shows that the
        // request returns and the old screen is still running.
        operation("leave", [this] {
            ctx().loadScreen(target_);
            note("leave-requested");
        });
        operation("later", [this] { after(1.0, [this] { note("after1s"); }); });
        operation("soon", [this] { nextFrame([this] { note("nextframe"); }); });
        // Only the recorder tagged "a" is given a hidden object; for the others the pointer stays
        // null and the operation does nothing.
        operation("show", [this] {
            if (hidden_) hidden_->setActive(true);
        });
        operation("survive", [this] { object().setSurviveLoads(true); });
    }
    // Connects the names used in a ComponentSpec to members: "tag" and "target" take text, while
    // "hidden" is the name of an object that must exist in the same layout.
    void bind(Binder& b) override {
        b.text("tag", tag_);
        b.text("target", target_);
        b.object("hidden", hidden_);
    }
    void create() override { note("create"); }
    void start() override { note("start"); }
    void frame() override {
        note("frame");
        if (ctx().backWentDown()) note("backdown");
        if (ctx().backHeld()) note("backheld");
    }
    void teardown() override { note("teardown"); }
    void focus(bool f) override { note(f ? "focus1" : "focus0"); }
    void pause(bool p) override { note(p ? "pause1" : "pause0"); }

private:
    // Entries read tag:step, such as "a:start", so one journal can hold several recorders and
    // still show how their steps interleave.
    void note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
    // A reference to the fixture's vector, which must outlive the component.
    std::vector<std::string>& journal_;
    std::string tag_, target_;
    Object* hidden_ = nullptr;
};

LayoutNode node(std::string name, ObjectKind kind, Rect rect, bool active = true) {
    LayoutNode n;
    n.name = std::move(name);
    n.kind = kind;
    n.rect = rect;
    n.active = active;
    return n;
}

// The first map holds references to objects by name, and the second holds plain text. Every
// recorder gets "second" as its load target unless told otherwise.
ComponentSpec recorder(std::string tag, std::map<std::string, std::string> fields = {},
                       std::string target = "second") {
    return ComponentSpec{"Recorder", std::move(fields), {{"tag", std::move(tag)}, {"target", std::move(target)}}};
}

// The component argument names the class whose operation is called, not an object; left empty, the
// binding gives only the operation.
LayoutNode tapOn(LayoutNode n, std::string op, std::string component = "") {
    n.onTap = TapBinding{std::move(op), std::move(component)};
    return n;
}

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        // The factory captures the fixture, so every recorder the engine makes writes to this
        // test's journal.
        components.add("Recorder", [this] { return std::make_unique<Recorder>(journal); });
        layouts.add("first", [] {
            Layout l;
            l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
            // This recorder sits on the root and answers for buttons that carry no recorder of
            // their own, which is why a tap on "poke" is logged as "a:poke".
            l.root.components.push_back(recorder("a", {{"hidden", "hiddenPanel"}}));
            LayoutNode& b = l.root.add(node("b", ObjectKind::panel, {0, 0, 100, 100}));
            b.components.push_back(recorder("b"));
            // Starts inactive, so its recorder "h" stays out of the journal until "show" activates
            // the panel.
            LayoutNode& hidden = l.root.add(node("hiddenPanel", ObjectKind::panel, {0, 0, 720, 1280}, false));
            hidden.components.push_back(recorder("h"));
            l.root.add(tapOn(node("poke", ObjectKind::button, {0, 200, 100, 100}), "poke", "Recorder"));
            l.root.add(tapOn(node("leave", ObjectKind::button, {100, 200, 100, 100}), "leave", "Recorder"));
            l.root.add(tapOn(node("later", ObjectKind::button, {200, 200, 100, 100}), "later", "Recorder"));
            l.root.add(tapOn(node("soon", ObjectKind::button, {300, 200, 100, 100}), "soon", "Recorder"));
            l.root.add(tapOn(node("show", ObjectKind::button, {400, 200, 100, 100}), "show", "Recorder"));
            // Shares the "poke" operation with the working button, so a tap that got through by
            // mistake would show up as an extra "a:poke".
            LayoutNode disabled = tapOn(node("disabled", ObjectKind::button, {0, 400, 100, 100}), "poke", "Recorder");
            disabled.enabled = false;
            l.root.add(disabled);
            l.root.add(tapOn(node("covered", ObjectKind::button, {200, 400, 100, 100}), "poke", "Recorder"));
            // Added after "covered" and therefore above it. It spans 150 to 450 across and 350 to
            // 650 down, which takes in the whole button at 200 to 300 and 400 to 500.
            l.root.add(node("cover", ObjectKind::image, {150, 350, 300, 300}));
            // Has its own recorder "k", and "survive" reaches that one rather than the root's, so
            // only this button is marked to outlive a load.
            LayoutNode& keeper = l.root.add(tapOn(node("keeper", ObjectKind::button, {0, 800, 100, 100}), "survive", "Recorder"));
            keeper.components.push_back(recorder("k"));
            return l;
        });
        layouts.add("second", [] {
            Layout l;
            l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
            l.root.components.push_back(recorder("s"));
            return l;
        });
        engine = std::make_unique<Engine>(
            EngineServices{store, log, clock, random, audio, pictures, ads, second, analytics, {}, DeviceLanguage::unknown},
            layouts, components);
    }

    struct NoPictures : PictureCatalog {
        bool has(std::string_view) const override { return false; }
    };

    // The clock moves before the engine runs, so each frame already sees its own time, 1/60 s
    // after the one before.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            engine->runFrame();
        }
    }
    // Taps the centre of the visible object and then runs one frame, so each call also costs a
    // frame in the journal and on the clock. For "poke" at {0, 200, 100, 100} the point is (50,
    // 250).
    void tap(std::string_view name) {
        Rect r = engine->absoluteRect(engine->findVisible(name));
        engine->tap(r.x + r.w / 2, r.y + r.h / 2);
        frame();
    }
    // Hands the journal over and leaves an empty one behind.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    // Declared before the store, the ad networks and the analytics because their initializers use
    // it; members are initialized in declaration order.
    DebugLog log;
    SettingsStore store{log};
    ManualClock clock;
    SeededRandom random{1};
    SilentAudio audio;
    NoPictures pictures;
    RecordingMobileAds ads{log};
    RecordingSecondNetwork second{log, false};
    RecordingAnalytics analytics{log, DependencyStatus::available, 0};
    LayoutRegistry layouts;
    ComponentRegistry components;
    // Declared last so that it is destroyed first, while the services and registries given to it
    // still exist.
    std::unique_ptr<Engine> engine;
};

// Opening a screen creates its components without running a frame. All starts come before the
// first frame step, and the second frame has no start left to run.
TEST_F(EngineTest, CreationAtLoadThenStartsInLayoutOrderBeforeTheFirstFrame) {
    ASSERT_TRUE(engine->open("first"));
    EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "b:create", "k:create"}));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "b:start", "k:start", "a:frame", "b:frame", "k:frame"}));
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:frame", "b:frame", "k:frame"}));
}

TEST_F(EngineTest, HiddenPanelStartsTheFirstTimeItIsShownAndRunsNoFrameBefore) {
    engine->open("first");
    frame(3);
    // rfind with position 0 is a prefix test: it returns 0 only when the line begins with "h:".
    for (const std::string& line : take()) EXPECT_NE(line.rfind("h:", 0), 0u) << line;
    tap("show");
    auto j = take();
    std::vector<std::string> h;
    for (auto& line : j)
        if (line.rfind("h:", 0) == 0) h.push_back(line);
    // All three steps fall in the single frame that tap runs, so a panel shown by a tap is stepped
    // in that same frame.
    EXPECT_EQ(h, (std::vector<std::string>{"h:create", "h:start", "h:frame"}));
}

TEST_F(EngineTest, LoadIsCarriedOutAfterTheStepThatAskedForIt) {
    engine->open("first");
    frame();
    take();
    tap("leave");
    // The tap comes first in the frame; the frame steps still run on the old screen; then the load.
    EXPECT_EQ(take(), (std::vector<std::string>{"a:leave-requested", "a:frame", "b:frame", "k:frame", "a:teardown",
                                                "b:teardown", "k:teardown", "s:create"}));
    EXPECT_EQ(engine->screenName(), "second");
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"s:start", "s:frame"}));
}

TEST_F(EngineTest, UnknownScreenLogsOneLineAndStays) {
    engine->open("first");
    frame();
    // Discards what opening the screen logged, so the count below covers the failed request alone.
    log.takeNew();
    // The request is only noted here; the name is looked up when the frame carries the load out.
    engine->requestLoad("nowhere");
    frame();
    EXPECT_EQ(engine->screenName(), "first");
    auto lines = log.takeNew();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error: no screen named \"nowhere\"; staying on \"first\"");
    EXPECT_FALSE(engine->open("nowhere"));
}

// Covers the three kinds of name a layout can get wrong: an operation, a component class and a
// referenced object. Each message names the screen and the place, so a bad layout can be found
// from the text alone.
TEST_F(EngineTest, UnknownNamesAreErrorsWhenTheScreenIsBuilt) {
    layouts.add("badop", [] {
        Layout l;
        l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
        l.root.components.push_back(recorder("x"));
        l.root.add(tapOn(node("btn", ObjectKind::button, {0, 0, 10, 10}), "nosuch"));
        return l;
    });
    layouts.add("badclass", [] {
        Layout l;
        l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
        l.root.components.push_back(ComponentSpec{"Nobody", {}, {}});
        return l;
    });
    layouts.add("badfield", [] {
        Layout l;
        l.root = node("root", ObjectKind::panel, {0, 0, 720, 1280});
        l.root.components.push_back(recorder("x", {{"hidden", "missing"}}));
        return l;
    });
    struct Case {
        const char* screen;
        const char* message;
    } cases[] = {
        {"badop", "screen \"badop\": button \"btn\": no operation \"nosuch\""},
        {"badclass", "screen \"badclass\": object \"root\": no component class \"Nobody\""},
        {"badfield", "screen \"badfield\": Recorder.hidden: no object named \"missing\""},
    };
    for (const Case& c : cases) {
        // validate throws for a broken screen, while open reports the same screen by returning
        // false. Reaching ADD_FAILURE means that nothing was thrown.
        try {
            engine->validate(c.screen);
            ADD_FAILURE() << c.screen << " built";
        } catch (const LayoutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(engine->open(c.screen));
    }
}

TEST_F(EngineTest, TapsReachOnlyVisibleEnabledUncoveredButtons) {
    engine->open("first");
    frame();
    take();
    // Counting also drains the journal, so each check concerns only the tap just before it.
    auto pokes = [&] {
        int n = 0;
        for (auto& line : take()) n += line == "a:poke";
        return n;
    };
    tap("poke");
    EXPECT_EQ(pokes(), 1);
    tap("disabled");
    EXPECT_EQ(pokes(), 0);
    tap("covered");
    EXPECT_EQ(pokes(), 0);
    Rect r = engine->absoluteRect(engine->findVisible("covered"));
    // One unit inside the corner of the button the hit is already the image, although the image
    // has no tap binding: what lies on top blocks the tap.
    EXPECT_EQ(engine->hitTest(r.x + 1, r.y + 1)->name(), "cover");
}

TEST_F(EngineTest, ContinuationsAfterSecondsAndAfterOneFrame) {
    engine->open("first");
    frame();
    take();
    tap("soon");
    // Counts in the journal without draining it. The continuation was asked for during the tap's
    // own frame and must not run in that frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:nextframe"), 0);
    frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:nextframe"), 1);
    take();
    tap("later");
    frame(58);  // 59 frames of 1/60 s after the tap: not yet a second
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:after1s"), 0);
    // Brings the total to 61 frames, one more than a full second, so rounding in the sum of 1/60
    // steps cannot decide the result.
    frame(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:after1s"), 1);
}

TEST_F(EngineTest, BackKeyWentDownOnceWhileHeldEveryFrame) {
    engine->open("first");
    frame();
    take();
    engine->setBackKey(true);
    // The press is seen as going down in the first of these frames only, but as held in all three;
    // the frame after the release adds to neither count.
    frame(3);
    engine->setBackKey(false);
    frame();
    int down = 0, held = 0;
    for (auto& line : take()) {
        down += line == "a:backdown";
        held += line == "a:backheld";
    }
    EXPECT_EQ(down, 1);
    EXPECT_EQ(held, 3);
}

TEST_F(EngineTest, SurvivingObjectsKeepTheirComponentsAcrossLoads) {
    engine->open("first");
    frame();
    // Marks the button to survive before the load is requested; its recorder must then be neither
    // torn down nor started again on the new screen.
    tap("keeper");
    take();
    engine->requestLoad("second");
    frame();
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:teardown"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:teardown"), 1);
    ASSERT_NE(engine->findVisible("keeper"), nullptr);
    frame();
    j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:frame"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "k:start"), 0);
}

TEST_F(EngineTest, FocusAndPauseReachActiveComponents) {
    engine->open("first");
    frame();
    take();
    // Both calls reach the components at once, with no frame in between. The hidden panel's
    // recorder hears nothing.
    engine->setFocus(false);
    engine->setPaused(true);
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:focus0"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "b:pause1"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "h:pause1"), 0);
}

// The encoding after the dot does not affect the result, but for Chinese the region does. An empty
// or "C" locale names no language and gives unknown, while a well-formed code that is not
// recognised gives other.
TEST(DeviceLanguage, FromLocale) {
    struct Case {
        const char* locale;
        DeviceLanguage language;
    } cases[] = {
        {"pt_BR", DeviceLanguage::portuguese}, {"pt_PT.UTF-8", DeviceLanguage::portuguese},
        {"en", DeviceLanguage::english},       {"en_US.UTF-8", DeviceLanguage::english},
        {"es_MX", DeviceLanguage::spanish},    {"zh", DeviceLanguage::chinese},
        {"zh_CN", DeviceLanguage::chineseSimplified}, {"zh_TW", DeviceLanguage::chineseTraditional},
        {"ar", DeviceLanguage::arabic},        {"ko_KR", DeviceLanguage::korean},
        {"fr", DeviceLanguage::french},        {"", DeviceLanguage::unknown},
        {"C", DeviceLanguage::unknown},        {"C.UTF-8", DeviceLanguage::unknown},
        {"xx_YY", DeviceLanguage::other},
    };
    for (const Case& c : cases) EXPECT_EQ(languageFromLocale(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace platform
