// The quiz and result screen layouts: every screen builds against its
// components, and the quiz widgets fit the phone without overlapping.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/quiz_variant.hpp"
#include "engine/result_screen.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/quiz_layouts.hpp"
#include "quiz_rig.hpp"

namespace {

// Boxes that only touch do not overlap. One from x 0 with width 100 and one at x 100 pass, because
// 100 < 100 is false.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(QuizRegistry, EveryRequiredClassNameMakesItsComponent) {
    const platform::ComponentRegistry& components = layouts::appRegistries().components;
    // A set, so that a drawer class shared by two variants would count once and miss the total
    // below.
    std::set<std::string_view> drawers;
    int screens = 0;
    for (const content::QuizVariant& v : content::quizVariants()) {
        EXPECT_TRUE(components.has(v.quizScreenClass)) << v.quizScreenClass;
        ++screens;
        if (!v.isExam()) drawers.insert(v.drawerClass);
    }
    for (std::string_view d : drawers) EXPECT_TRUE(components.has(d)) << d;
    for (std::string_view r : engine::resultScreens()) EXPECT_TRUE(components.has(r)) << r;
    // Fixed totals catch a variant lost from the table, which would otherwise just make the loops
    // shorter. Of the 34 variants 26 are category quizzes, each with its own drawer class, and 8
    // are exams.
    EXPECT_EQ(screens, 34);
    EXPECT_EQ(drawers.size(), 26u);
    EXPECT_EQ(engine::resultScreens().size(), 5u);
}

TEST(QuizLayouts, EveryQuizAndResultScreenBuilds) {
    quiz_testing::QuizRig rig;
    const platform::LayoutRegistry& app = layouts::appRegistries().layouts;
    int screens = 0;
    for (const content::QuizVariant& v : content::quizVariants()) {
        if (v.isExam()) continue;
        EXPECT_TRUE(app.has(v.quizScreen)) << v.quizScreen;
        // Presence is looked up in the app's registry, but validation runs on the rig's engine, so
        // both have to know the screen.
        EXPECT_NO_THROW(rig.engine().validate(v.quizScreen)) << v.quizScreen;
        ++screens;
    }
    EXPECT_EQ(screens, 26);
    for (std::string_view screen : engine::resultScreens()) {
        EXPECT_TRUE(app.has(screen)) << screen;
        EXPECT_NO_THROW(rig.engine().validate(screen)) << screen;
    }
}

TEST(QuizLayouts, DrawerRangeIsTheWholeBankAndStartsAfterTheQuizScreen) {
    for (const content::QuizVariant& v : content::quizVariants()) {
        if (v.isExam()) continue;
        SCOPED_TRACE(std::string(v.quizScreen));
        std::optional<platform::Layout> layout = layouts::appRegistries().layouts.build(v.quizScreen);
        ASSERT_TRUE(layout);
        // The sizes are asserted before indexing, and they also rule out an extra child or
        // component.
        ASSERT_EQ(layout->root.children.size(), 1u);
        const platform::LayoutNode& quiz = layout->root.children[0];
        ASSERT_EQ(quiz.components.size(), 2u);
        // The position in the list is the start order under test, with the quiz screen ahead of
        // the drawer that works with it.
        EXPECT_EQ(quiz.components[0].className, v.quizScreenClass);
        EXPECT_EQ(quiz.components[1].className, v.drawerClass);
        EXPECT_EQ(quiz.components[1].values.at("valorMin"), "1");
        // The upper end is exclusive, hence the added one: a bank of 6 is stored as 1 to 7 and
        // draws 1 to 6. Layout values are text, so the number is converted.
        EXPECT_EQ(quiz.components[1].values.at("valorMax"), std::to_string(v.bankSize + 1));
    }
}

TEST(QuizLayouts, QuizWidgetsFitThePhoneWithoutOverlapping) {
    for (const content::QuizVariant& v : content::quizVariants()) {
        SCOPED_TRACE(std::string(v.quizScreen));
        platform::LayoutNode quiz = layouts::quizWidgets(v);
        EXPECT_EQ(quiz.name, "quiz");
        // Points into quiz.children, which must not change while these pointers are in use.
        std::vector<const platform::LayoutNode*> boxes;
        for (const platform::LayoutNode& n : quiz.children) {
            // Sounds take up no room on the screen, so they are left out too.
            if (n.kind == platform::ObjectKind::sound || n.name == "placa") continue;  // the sign sits on its card
            boxes.push_back(&n);
            EXPECT_GE(n.rect.x, 0) << n.name;
            EXPECT_GE(n.rect.y, 100) << n.name << " under the banner";
            // The edges are checked as position plus size against a phone of 720 by 1280. A box at
            // x 40 may be at most 680 wide.
            EXPECT_LE(n.rect.x + n.rect.w, 720) << n.name;
            EXPECT_LE(n.rect.y + n.rect.h, 1280) << n.name;
            if (n.kind == platform::ObjectKind::button) {
                EXPECT_GE(n.rect.h, 120) << n.name;
                EXPECT_GE(n.rect.w, 640) << n.name;
                for (const platform::LayoutNode& c : n.children) {
                    // A child's position counts from its button's corner, so it is held against
                    // the button's size and not the screen's.
                    EXPECT_LE(c.rect.x + c.rect.w, n.rect.w) << c.name;
                    EXPECT_LE(c.rect.y + c.rect.h, n.rect.h) << c.name;
                }
            }
        }
        // Starting j after i takes each pair once and never sets a box against itself, which would
        // count as an overlap.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i]->rect, boxes[j]->rect)) << boxes[i]->name << " and " << boxes[j]->name;
    }
}

}  // namespace
