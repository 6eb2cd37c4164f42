// The pulse loop over simulated time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using platform::ObjectKind;

// The x scale after each of n frames of 1/60 s.
std::vector<float> pulse(const char* maxSize, const char* growFactor, const char* waitTime, float layoutScale, int n) {
    shell_test::ShellRig rig;
    platform::LayoutNode root = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
    platform::LayoutNode target = shell_test::node("alvo", ObjectKind::panel);
    target.scale = layoutScale;
    target.components.push_back(
        {"scale", {}, {{"maxSize", maxSize}, {"growFactor", growFactor}, {"waitTime", waitTime}}});
    root.children.push_back(target);
    rig.addScreen("pulse", root);
    rig.open("pulse");
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) {
        rig.frames(1);
        xs.push_back(rig.find("alvo")->scaleX());
    }
    return xs;
}

struct Phase {
    int direction;  // +1 growing, -1 shrinking, 0 holding
    int frames;
    float end;  // the scale at its last frame
};

std::vector<Phase> phases(const std::vector<float>& xs, float start) {
    std::vector<Phase> out;
    float previous = start;
    for (float x : xs) {
        int d = x > previous ? 1 : x < previous ? -1 : 0;
        if (out.empty() || out.back().direction != d) out.push_back({d, 0, x});
        ++out.back().frames;
        out.back().end = x;
        previous = x;
    }
    return out;
}

constexpr float kStep = 0.5f / 60;  // one frame's change at growFactor 0.5

TEST(Pulse, GrowsHoldsShrinksAndHoldsInALoop) {
    std::vector<Phase> p = phases(pulse("1.5", "0.5", "1", 1.0f, 60 * 13), 1.0f);
    ASSERT_GE(p.size(), 6u);
    for (size_t i = 0; i + 1 < p.size(); ++i) {  // the last phase is cut off
        SCOPED_TRACE(i);
        const int expected[] = {1, 0, -1, 0};
        EXPECT_EQ(p[i].direction, expected[i % 4]);
        EXPECT_NEAR(p[i].frames, 60, 2);  // about one second each
        if (p[i].direction == 1) {
            EXPECT_GE(p[i].end, 1.5f);  // not clamped: it may pass maxSize by one step
            EXPECT_LT(p[i].end, 1.5f + kStep + 1e-4f);
        } else if (p[i].direction == -1) {
            EXPECT_LE(p[i].end, 1.0f);
            EXPECT_GT(p[i].end, 1.0f - kStep - 1e-4f);
        }
    }
}

TEST(Pulse, NothingClampsTheScale) {
    const float step = 0.7f / 60;  // 0.5 is no whole number of steps
    std::vector<Phase> up = phases(pulse("1.5", "0.7", "0.5", 1.0f, 60 * 2), 1.0f);
    ASSERT_EQ(up[0].direction, 1);
    EXPECT_GT(up[0].end, 1.5f + 1e-4f);
    EXPECT_LT(up[0].end, 1.5f + step);
    // From 1.6 the shrink steps do not land on 1.0 either.
    std::vector<Phase> down = phases(pulse("1.5", "0.7", "0.5", 1.6f, 60 * 3), 1.6f);
    ASSERT_EQ(down[1].direction, -1);
    EXPECT_LT(down[1].end, 1.0f - 1e-4f);
    EXPECT_GT(down[1].end, 1.0f - step);
}

TEST(Pulse, ALayoutScaleAtTheTopStartsWithTheHold) {
    std::vector<Phase> p = phases(pulse("1.5", "0.5", "1", 1.6f, 60 * 5), 1.6f);
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0].direction, 0);
    EXPECT_NEAR(p[0].frames, 60, 2);
    EXPECT_EQ(p[1].direction, -1);
    EXPECT_NEAR(p[1].frames, 72, 2);  // 0.6 at 0.5 per second
    EXPECT_LE(p[1].end, 1.0f);
    EXPECT_EQ(p[2].direction, 0);
}

TEST(Pulse, AMaxSizeAtOrBelowRestOnlyHolds) {
    for (const char* maxSize : {"1", "0.8"}) {
        SCOPED_TRACE(maxSize);
        std::vector<float> xs = pulse(maxSize, "0.5", "0.2", 1.0f, 60 * 10);
        for (float x : xs) ASSERT_EQ(x, 1.0f);
    }
}

// Hides and shows the object named in its field "target".
class Toggle : public platform::Component {
public:
    Toggle() {
        operation("hideTarget", [this] { target_->setActive(false); });
        operation("showTarget", [this] { target_->setActive(true); });
    }
    void bind(platform::Binder& b) override { b.object("target", target_); }

private:
    platform::Object* target_ = nullptr;
};

// The hold's end falls due while the object is hidden; the loop picks up again
// once it is shown instead of stopping for good.
TEST(Pulse, AnObjectHiddenDuringAHoldPulsesOnWhenShownAgain) {
    shell_test::ShellRig rig;
    rig.components.add("Toggle", [] { return std::make_unique<Toggle>(); });
    platform::LayoutNode root = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
    root.components.push_back({"Toggle", {{"target", "alvo"}}, {}});
    platform::LayoutNode target = shell_test::node("alvo", ObjectKind::panel, {0, 0, 100, 100});
    target.components.push_back({"scale", {}, {{"maxSize", "1.5"}, {"growFactor", "0.5"}, {"waitTime", "1"}}});
    root.children.push_back(target);
    float y = 600;
    for (const char* op : {"hideTarget", "showTarget"}) {
        platform::LayoutNode button = shell_test::node(op, ObjectKind::button, {0, y += 200, 200, 100});
        button.onTap = platform::TapBinding{op, "Toggle"};
        root.children.push_back(button);
    }
    rig.addScreen("pulse", root);
    rig.open("pulse");
    rig.frames(70);  // grown, ten frames into the hold at the top
    const float top = rig.find("alvo")->scaleX();
    ASSERT_GE(top, 1.5f);
    rig.tap("hideTarget");
    rig.frames(120);  // the hold ended meanwhile
    rig.tap("showTarget");
    rig.frames(30);
    ASSERT_NE(rig.find("alvo"), nullptr);
    EXPECT_LT(rig.find("alvo")->scaleX(), top - 20 * kStep) << "the pulse stopped while its object was hidden";
}

TEST(Pulse, TheMenuButtonsPulse) {
    testing_support::AppSession s({"--screen", "menu"});
    s.run("wait 0.25");
    nlohmann::json d = s.dump();
    for (const char* name : {"escolheplaca", "teste", "significadobrasil"}) {
        const nlohmann::json* b = testing_support::AppSession::find(d, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_GT((*b)["scale"][0].get<double>(), 1.0) << name;
    }
}

}  // namespace
