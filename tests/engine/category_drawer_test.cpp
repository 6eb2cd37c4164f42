// The category drawer: the pool, the end of a quiz, the back key, the ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "layouts/quiz_layouts.hpp"
#include "layouts/widgets.hpp"
#include "quiz_rig.hpp"

namespace {

using content::SignCategory;
using quiz_testing::QuizRig;
using quiz_testing::RigOptions;

const content::QuizVariant& brazilRegulatory() {
    return *content::findCategoryVariant("brazil", SignCategory::regulatory);
}

// The Brazil regulatory quiz screen with the drawer's range as given (none: the constructor's).
void addRangedQuiz(QuizRig& rig, const std::string& screen, std::optional<std::pair<int, int>> range) {
    // The builder captures the name and the range by value because it runs when the engine builds
    // the screen, after this function has returned.
    rig.layouts().add(screen, [screen, range] {
        const content::QuizVariant& v = brazilRegulatory();
        platform::LayoutNode root = layouts::screenRoot();
        platform::LayoutNode quiz = layouts::quizWidgets(v);
        platform::ComponentSpec drawer = layouts::categoryDrawerSpec(v);
        // The spec arrives with a range of its own. Clearing it first means that no given range
        // leaves the component without stored values, so the constructor's numbers stay in force.
        drawer.values.clear();
        if (range)
            drawer.values = {{"valorMin", std::to_string(range->first)}, {"valorMax", std::to_string(range->second)}};
        quiz.components.push_back(drawer);
        root.add(std::move(quiz));
        return platform::Layout{screen, std::move(root)};
    });
}

// The answer must come first, since the next button is hidden while a question is unanswered. A
// failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
void answerAndGoOn(QuizRig& rig) {
    ASSERT_TRUE(rig.tap("btA"));
    ASSERT_TRUE(rig.tap("avancarquestao"));
}

TEST(CategoryDrawerPool, WithoutStoredRangeAsksFourOfOneToFourThenResult) {
    if (!content::ContentLibrary::embedded().bank("brazil", SignCategory::regulatory))
        GTEST_SKIP() << "Brazil regulatory bank missing";
    QuizRig rig;
    addRangedQuiz(rig, "semfaixa", std::nullopt);
    rig.open("semfaixa");
    rig.frames(1);
    std::set<int> drawn;
    // A reference into the drawer's statics, so each pass of the loop reads the number current at
    // that moment without another lookup.
    const int32_t& current = engine::drawerStatics("AleatorioRegulamentacao").pergunta;
    for (int k = 1; k <= 4; ++k) {
        // The 51 is the edition's counter total and does not follow the pool, which holds just
        // four numbers here.
        EXPECT_EQ(rig.text("placastxt"), std::to_string(k) + "/51");
        // Record the number before the taps, because the next button replaces it with the
        // following draw.
        drawn.insert(current);
        answerAndGoOn(rig);
    }
    // Four draws that fill a set of four also prove that no number came twice.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(rig.screen(), "resultado");
    EXPECT_EQ(current, 0);
    // The counter starts at 1 and each of the four presses adds one, including the press that ends
    // the quiz: 1 + 4 = 5.
    EXPECT_EQ(engine::quizScreenStatics("perguntasRegulamentacao").placasint, 5);
}

// The upper end of the range is exclusive, so 3 to 3 holds no number. The result screen must then
// come from the first frame alone, without a tap.
TEST(CategoryDrawerPool, EmptyPoolRequestsTheResultAtStart) {
    QuizRig rig;
    addRangedQuiz(rig, "vazio", std::pair{3, 3});
    rig.open("vazio");
    rig.frames(1);
    EXPECT_EQ(rig.screen(), "resultado");
    EXPECT_EQ(engine::drawerStatics("AleatorioRegulamentacao").pergunta, 0);
}

TEST(CategoryDrawerStart, RequestsAnInterstitialWithoutTestDevicesThenLogsTheLine) {
    QuizRig rig;
    // Set before the first open, because that call makes the engine.
    rig.settings.interstitialUnit = "unit-under-test";
    rig.open("quizregula");
    rig.frames(1);
    std::vector<std::string> lines = rig.log();
    auto created = std::find(lines.begin(), lines.end(), "ads: interstitial 1 created for unit-under-test");
    ASSERT_NE(created, lines.end());
    // The next two checks index past the found line, so it and two more entries must exist.
    ASSERT_GE(lines.end() - created, 3);
    // The text ends in a blank because the list of test devices after it is empty.
    EXPECT_EQ(created[1], "ads: interstitial 1 load, test devices ");
    EXPECT_EQ(created[2], "AD LOADED XXX");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "AD LOADED XXX"), 1);
}

TEST(CategoryDrawerBack, HeldKeyRequestsTheCategoryChoiceOncePerPress) {
    // Without the choice screens the load fails and the quiz stays up, so each request leaves one
    // error line that can be counted.
    QuizRig rig({.choiceScreens = false});
    rig.open("quizregula");
    rig.frames(1);
    // Throws away the start-up lines, since log() hands out only what is new since the last call.
    rig.log();
    // Five frames with the key down must give one request, not five. The separate press below must
    // give one more.
    rig.holdBack(5);
    std::vector<std::string> lines = rig.log();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "error: no screen named \"escolheplaca\"; staying on \"quizregula\""),
        1);
    rig.back();
    lines = rig.log();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "error: no screen named \"escolheplaca\"; staying on \"quizregula\""),
        1);
}

TEST(CategoryDrawerBack, EveryDrawerLeadsToItsEditionsCategoryChoice) {
    for (const content::QuizVariant& v : content::quizVariants()) {
        if (v.isExam()) continue;
        SCOPED_TRACE(std::string(v.drawerClass));
        QuizRig rig;
        rig.open(v.quizScreen);
        rig.frames(1);
        EXPECT_EQ(rig.text("placastxt"), "1/" + std::to_string(v.counterTotal));
        rig.back();
        EXPECT_EQ(rig.screen(), v.backScreen);
    }
}

TEST(CategoryDrawerVisit, SecondVisitStartsAfreshWithButtonsEnabled) {
    if (!content::ContentLibrary::embedded().bank("brazil", SignCategory::regulatory))
        GTEST_SKIP() << "Brazil regulatory bank missing";
    QuizRig rig;
    rig.open("quizregula");
    rig.frames(1);
    answerAndGoOn(rig);
    // Leaves the second question answered but not passed, so the next visit has to undo that
    // state.
    ASSERT_TRUE(rig.tap("btB"));  // answered, then left
    rig.back();
    ASSERT_EQ(rig.screen(), "escolheplaca");
    // A value other than zero shows that the fresh start resets the score on screen without
    // touching the stored one.
    rig.store.write("pontuacaoregula", 40);

    rig.open("quizregula");
    rig.frames(1);
    EXPECT_EQ(rig.text("placastxt"), "1/51");
    EXPECT_EQ(rig.text("pontos"), "0");
    EXPECT_EQ(rig.text("errostext"), "0");
    EXPECT_EQ(rig.store.read("pontuacaoregula"), 40);
    for (const char* b : {"btA", "btB", "btC", "btD"}) EXPECT_TRUE(rig.find(b)->enabled()) << b;
    EXPECT_FALSE(rig.visible("avancarquestao"));
    // Four entries match the four answer buttons of the single question shown on this visit.
    EXPECT_EQ(engine::quizScreenStatics("perguntasRegulamentacao").numerosJaSorteados.size(), 4u);
}

TEST(CategoryDrawerTeardown, ShowsTheSecondNetworksAdOnlyWhenReadyAndNotPaused) {
    struct Case {
        const char* name;
        bool ready;
        // The order matters because the latest notice decides, whichever kind it is. Pause then
        // focus gained shows the ad, while resume then focus lost does not.
        std::vector<std::pair<const char*, bool>> notices;  // focus / pause, in order
        int shown;
    };
    const Case cases[] = {
        {"not ready", false, {}, 0},
        {"ready", true, {}, 1},
        {"paused", true, {{"pause", true}}, 0},
        {"focus lost", true, {{"focus", false}}, 0},
        {"focus back", true, {{"focus", false}, {"focus", true}}, 1},
        {"paused then focused", true, {{"pause", true}, {"focus", true}}, 1},
        {"resumed then focus lost", true, {{"pause", false}, {"focus", false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuizRig rig({.secondNetworkReady = c.ready});
        rig.open("quizregula");
        rig.frames(1);
        // The notices are sent after the first frame, when the drawer is already running, and
        // before the back key takes its screen down.
        for (auto [kind, value] : c.notices) {
            // Made into a string so that the text is compared and not two pointers.
            if (std::string(kind) == "focus")
                rig.engine().setFocus(value);
            else
                rig.engine().setPaused(value);
        }
        rig.back();
        ASSERT_EQ(rig.screen(), "escolheplaca");
        EXPECT_EQ(rig.second.shown(), c.shown);
    }
}

}  // namespace
