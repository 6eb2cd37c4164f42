// The QuizScreen on its own and with its drawer: the deal, the empty number,
// taps without a question, the best score and the exam form.
#include "engine/quiz_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "engine/register_engine.hpp"
#include "layouts/quiz_layouts.hpp"
#include "layouts/widgets.hpp"
#include "quiz_rig.hpp"

namespace {

using content::ContentLibrary;
using content::Question;
using content::SignCategory;
using quiz_testing::QuizRig;

constexpr const char* kLetters[] = {"A", "B", "C", "D"};
constexpr platform::Color kBlue{0, 0, 1, 1};
constexpr platform::Color kDarkRed{0.5f, 0, 0, 1};
constexpr platform::Color kDarkGreen{0, 0.5f, 0, 1};

const content::QuizVariant& brazilRegulatory() {
    return *content::findCategoryVariant("brazil", SignCategory::regulatory);
}

// Null when the bank is not embedded, which is why the tests that need questions check it first
// and skip.
const content::QuestionBank* brazilBank() {
    return ContentLibrary::embedded().bank("brazil", SignCategory::regulatory);
}

// A screen with the QuizScreen alone: nothing publishes a number unless the test does.
void addLoneQuizScreen(QuizRig& rig, const content::QuizVariant& v, const std::string& screen) {
    // The variant is captured by reference and must outlive each opening of the screen; the
    // callers pass entries of the content tables. The screen name is copied.
    rig.layouts().add(screen, [&v, screen] {
        platform::LayoutNode root = layouts::screenRoot();
        platform::LayoutNode quiz = layouts::quizWidgets(v);
        // No drawer offers the next button's operation here.
        for (platform::LayoutNode& n : quiz.children)
            if (n.name == "avancarquestao") n.onTap.reset();
        // Added after the loop, because the quiz node is moved into the root and its children
        // can't be changed through it any more.
        root.add(std::move(quiz));
        return platform::Layout{screen, std::move(root)};
    });
}

// As the drawer readies the QuizScreen for a number.
void publish(engine::QuizScreenStatics& s, int32_t& current, int32_t number) {
    // Setting perguntou to 0 asks for a deal, which the next frame carries out and marks by
    // setting it to 1. The row list is emptied so that the four new rows don't join the old ones,
    // and the question counter moves on by one.
    current = number;
    s.perguntou = 0;
    s.numerosJaSorteados.clear();
    ++s.placasint;
}

// In button order, so index 0 is the text on A and index 3 the text on D.
std::array<std::string, 4> answerTexts(QuizRig& rig) {
    std::array<std::string, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = rig.text(std::string("alternativa") + kLetters[i] + "Texto");
    return out;
}

// The letter of the button that shows text; empty unless exactly one does.
std::string buttonShowing(QuizRig& rig, const std::string& text) {
    // The count matters: with the same text on two buttons no single letter could be called the
    // right one, so the result is empty and the caller's check fails.
    std::string found;
    int count = 0;
    for (int i = 0; i < 4; ++i)
        if (rig.text(std::string("alternativa") + kLetters[i] + "Texto") == text) {
            found = kLetters[i];
            ++count;
        }
    return count == 1 ? found : "";
}

// Read from the drawer's current number, so it changes as soon as a new question is drawn. Empty
// when that number has no question, as with 0.
std::string currentRight() {
    int n = engine::drawerStatics("AleatorioRegulamentacao").pergunta;
    const Question* q = brazilBank()->question(n);
    return q ? q->right : "";
}

// Publishes numbers by hand and compares the rows the screen recorded with the texts it shows.
// Working on the lone screen keeps the drawer from changing the number between two deals.
TEST(QuizScreenDeal, FourDifferentRowsWithTheRightAnswerOnceAndEveryButtonReached) {
    if (!brazilBank()) GTEST_SKIP() << "Brazil regulatory bank missing";
    QuizRig rig;
    addLoneQuizScreen(rig, brazilRegulatory(), "lone");
    rig.open("lone");
    rig.frames(1);
    // These are references to the live statics: what publish writes through them is what the
    // screen reads in the next frame.
    engine::QuizScreenStatics& s = engine::quizScreenStatics("perguntasRegulamentacao");
    int32_t& current = engine::drawerStatics("AleatorioRegulamentacao").pergunta;

    // Counts how often each answer row lands on each button, for the check of the spread at the
    // end.
    std::array<std::array<int, 4>, 4> rowOnButton{};  // [row][button]
    constexpr int kDeals = 400;
    for (int deal = 0; deal < kDeals; ++deal) {
        // Goes through the bank in a circle: deal 0 asks for question 1, deal 50 for 51 and deal
        // 51 for 1 again. With 400 deals each question comes up at least seven times.
        const int n = 1 + deal % 51;
        publish(s, current, n);
        rig.frames(1);
        const Question& q = *brazilBank()->question(n);
        // Row 0 is the right answer and rows 1 to 3 the wrong ones, the numbering the recorded
        // rows refer to.
        const std::array<std::string, 4> grid = {q.right, q.wrong[0], q.wrong[1], q.wrong[2]};

        // The entry at index b is the row on button b. With rows 2, 0, 3, 1, button A shows the
        // second wrong answer, B the right one, C the third wrong answer and D the first.
        std::vector<int32_t> rows = s.numerosJaSorteados;
        ASSERT_EQ(rows.size(), 4u) << "deal " << deal;
        // Sorted on a copy, because the dealt order is still needed to match rows with buttons.
        std::vector<int32_t> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3})) << "deal " << deal;
        // The static keeps the last row drawn, which is the one on button D.
        EXPECT_EQ(s.numerorandom, rows[3]);
        EXPECT_EQ(s.perguntou, 1);
        const std::array<std::string, 4> shown = answerTexts(rig);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(shown[b], grid[rows[b]]) << "deal " << deal << " button " << kLetters[b];
            ++rowOnButton[rows[b]][b];
        }
        EXPECT_EQ(rig.find("placa")->picture(), q.sign);
    }
    // Uniform: each row on each button about a quarter of the time.
    for (int row = 0; row < 4; ++row)
        for (int b = 0; b < 4; ++b) {
            // The expected count is 400 / 4 = 100, and the limits accept 61 to 139. For a fair
            // deal the standard deviation is about 8.7, so chance alone hardly reaches them, while
            // a row tied to one button does.
            EXPECT_GT(rowOnButton[row][b], kDeals / 4 - 40) << "row " << row << " button " << kLetters[b];
            EXPECT_LT(rowOnButton[row][b], kDeals / 4 + 40) << "row " << row << " button " << kLetters[b];
        }
}

// Answers a question first, so that there is a next button to hide and there are coloured
// backgrounds to turn blue. It then hands the screen a number that has no question and checks
// which parts changed.
TEST(QuizScreenDeal, NumberWithoutQuestionChangesOnlyNextButtonFlagAndBackgrounds) {
    if (!brazilBank()) GTEST_SKIP() << "Brazil regulatory bank missing";
    // 0 lies just below the first question, 52 just past the last of the 51, and -1 covers
    // negative numbers.
    for (int32_t empty : {0, 52, -1}) {
        SCOPED_TRACE("number " + std::to_string(empty));
        QuizRig rig;
        rig.open("quizregula");
        rig.frames(1);
        // Picture and texts are copied before the change, to show later that the old question is
        // still on screen.
        const std::string picture = rig.find("placa")->picture();
        const std::array<std::string, 4> texts = answerTexts(rig);
        std::string wrong;
        for (int i = 0; i < 4 && wrong.empty(); ++i)
            if (texts[i] != currentRight()) wrong = kLetters[i];
        // Stops the test if the tap misses, since the later checks would then say nothing about
        // resetting an answered question.
        ASSERT_TRUE(rig.tap("bt" + wrong));
        ASSERT_TRUE(rig.visible("avancarquestao"));

        engine::QuizScreenStatics& s = engine::quizScreenStatics("perguntasRegulamentacao");
        engine::drawerStatics("AleatorioRegulamentacao").pergunta = empty;
        // Asks for a deal as the drawer would, but leaves the row list and the counter alone, so
        // the effects seen below come from the number itself.
        s.perguntou = 0;
        rig.frames(1);

        EXPECT_FALSE(rig.visible("avancarquestao"));
        // The deal counts as done even without a question, so the screen does not try again on
        // each frame.
        EXPECT_EQ(s.perguntou, 1);
        for (const char* l : kLetters) EXPECT_EQ(rig.colour(std::string("opcao") + l), kBlue) << l;
        EXPECT_EQ(rig.find("placa")->picture(), picture);
        EXPECT_EQ(answerTexts(rig), texts);
        // The answer buttons stay as the answer left them: only the drawer enables them.
        for (const char* l : kLetters) EXPECT_FALSE(rig.find(std::string("bt") + l)->enabled()) << l;
        // The error from the first answer still counts; an empty number neither adds to it nor
        // clears it.
        EXPECT_EQ(rig.text("errostext"), "1");
    }
}

// Needs no bank, because number 0 has no question in the first place.
TEST(QuizScreenCheck, TapBeforeAnyQuestionDoesNothing) {
    QuizRig rig;
    addLoneQuizScreen(rig, brazilRegulatory(), "lone");
    rig.open("lone");
    rig.frames(1);  // number 0 at process start: no question, blue backgrounds
    // Drops what opening the screen logged, so the final check sees only lines caused by the taps.
    rig.log();
    for (const char* l : kLetters) {
        // The tap must reach an enabled button. Otherwise the unchanged screen would only show
        // that the tap had missed, not that the answer check ignores it.
        ASSERT_TRUE(rig.tap(std::string("bt") + l)) << l;
        EXPECT_EQ(rig.colour(std::string("opcao") + l), kBlue) << l;
    }
    for (const char* l : kLetters) EXPECT_TRUE(rig.find(std::string("bt") + l)->enabled()) << l;
    EXPECT_FALSE(rig.visible("avancarquestao"));
    // Adding the two counts is enough: neither can be negative, so a sum of 0 means that neither
    // sound was played.
    EXPECT_EQ(rig.find("errou")->playCount() + rig.find("acertou")->playCount(), 0);
    EXPECT_EQ(rig.text("errostext"), "0");
    EXPECT_EQ(rig.store.read("pontuacaotemp"), 0);
    EXPECT_TRUE(rig.log().empty());
}

// Works on the full quiz screen with its drawer and checks what one wrong answer does to colours,
// buttons, counters, sounds and log, and then that a second answer is refused.
TEST(QuizScreenCheck, WrongTapMarksTappedRedAndRightGreenAndLeavesTheOthersBlue) {
    if (!brazilBank()) GTEST_SKIP() << "Brazil regulatory bank missing";
    QuizRig rig;
    rig.open("quizregula");
    rig.frames(1);
    const std::string right = buttonShowing(rig, currentRight());
    ASSERT_FALSE(right.empty());
    // Takes the first letter that is not the right one; the empty check keeps later letters from
    // replacing it.
    std::string wrong;
    for (const char* l : kLetters)
        if (l != right && wrong.empty()) wrong = l;
    rig.log();
    ASSERT_TRUE(rig.tap("bt" + wrong));

    for (const char* l : kLetters) {
        platform::Color expected = l == wrong ? kDarkRed : l == right ? kDarkGreen : kBlue;
        EXPECT_EQ(rig.colour(std::string("opcao") + l), expected) << l;
        EXPECT_FALSE(rig.find(std::string("bt") + l)->enabled()) << l;
    }
    EXPECT_TRUE(rig.visible("avancarquestao"));
    EXPECT_EQ(rig.text("errostext"), "1");
    EXPECT_EQ(rig.store.read("pontuacaotemp"), 0);
    EXPECT_EQ(rig.find("errou")->playCount(), 1);
    EXPECT_EQ(rig.find("acertou")->playCount(), 0);
    EXPECT_EQ(rig.log(), std::vector<std::string>{"errou"});
    // Disabled buttons take no second answer.
    EXPECT_FALSE(rig.tap("bt" + right));
    EXPECT_EQ(rig.store.read("pontuacaotemp"), 0);
}

// The best score follows the run during the quiz, not at its end. A run of 3 leaves a best of 5
// alone, an equal run of 5 changes nothing, and 6 replaces it.
TEST(QuizScreenScore, BestScoreIsWrittenOnlyWhenExceeded) {
    struct Case {
        int32_t run, best, expected;
    };
    for (Case c : {Case{0, 0, 0}, Case{3, 5, 5}, Case{5, 5, 5}, Case{6, 5, 6}, Case{1, 0, 1}}) {
        SCOPED_TRACE("run " + std::to_string(c.run) + " best " + std::to_string(c.best));
        QuizRig rig;
        // Stored before opening, as if left over from an earlier run.
        rig.store.write("pontuacaoregula", c.best);
        rig.open("quizregula");
        rig.frames(1);  // the start step zeroes the run's score
        rig.store.write("pontuacaotemp", c.run);
        rig.frames(1);
        EXPECT_EQ(rig.store.read("pontuacaoregula"), c.expected);
        EXPECT_EQ(rig.text("pontos"), std::to_string(c.run));
        // No other quiz's best score moves.
        for (const auto& [key, value] : rig.store.all())
            if (key != "pontuacaoregula" && key != "pontuacaotemp") ADD_FAILURE() << "wrote " << key;
    }
}

// A right answer adds one, up to the top of 32 bits and no further.
TEST(QuizScreenScore, ARightAnswerAddsOneAndStopsAtTheLargestScore) {
    if (!brazilBank()) GTEST_SKIP() << "Brazil regulatory bank missing";
    // The largest value the stored score can hold; one more would overflow a signed 32-bit
    // integer.
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t before, after;
    };
    // The cases cover a normal start, a negative score that still rises by one, the step that just
    // reaches the top, and the top itself, which must stay as it is instead of wrapping to a
    // negative number.
    for (Case c : {Case{0, 1}, Case{-5, -4}, Case{top - 1, top}, Case{top, top}}) {
        SCOPED_TRACE("score " + std::to_string(c.before));
        QuizRig rig;
        rig.open("quizregula");
        rig.frames(1);
        // Written after the first frame, because the start step would set it back to 0, and before
        // the tap, which adds to it.
        rig.store.write("pontuacaotemp", c.before);
        const std::string right = buttonShowing(rig, currentRight());
        ASSERT_FALSE(right.empty());
        ASSERT_TRUE(rig.tap("bt" + right));
        EXPECT_EQ(rig.store.read("pontuacaotemp"), c.after);
        rig.frames(1);
        EXPECT_EQ(rig.text("pontos"), std::to_string(c.after));
        // The best starts at 0 and is replaced only by a higher score, so a run that ends at -4
        // leaves it at 0.
        EXPECT_EQ(rig.store.read("pontuacaoregula"), std::max(c.after, 0));
    }
}

// The exam form shares the screen with the category quizzes but takes its length and question
// number from the exam statics, its questions from the exam bank, and writes no best score.
TEST(QuizScreenExam, CountsAgainstTheChosenLengthReadsTheExamBankAndKeepsNoBest) {
    const content::QuizVariant& exam = *content::findExamVariant("brazil");
    const content::QuestionBank* bank = ContentLibrary::embedded().exam("brazil");
    if (!bank) GTEST_SKIP() << "Brazil exam bank missing";
    QuizRig rig;
    addLoneQuizScreen(rig, exam, "exame");
    // Set after the rig is made, whose constructor resets the process state, and before the screen
    // opens.
    engine::examStatics().qtplaca = 20;
    rig.open("exame");
    rig.frames(1);
    // No number has been published yet, so the count stands at 0 of the chosen 20. The publish
    // below raises it to 1.
    EXPECT_EQ(rig.text("placastxt"), "0/20");

    engine::QuizScreenStatics& s = engine::quizScreenStatics("perguntasTesteBrasil");
    publish(s, engine::examStatics().perguntaadv, 161);
    rig.store.write("pontuacaotemp", 7);
    rig.frames(1);
    EXPECT_EQ(rig.text("placastxt"), "1/20");
    EXPECT_EQ(rig.text("pontos"), "7");
    const Question& q = *bank->question(161);
    EXPECT_EQ(rig.find("placa")->picture(), q.sign);
    // Both lists are sorted before comparing, because the order on the buttons is random and only
    // the set of four answers is known.
    std::array<std::string, 4> shown = answerTexts(rig), expected = {q.right, q.wrong[0], q.wrong[1], q.wrong[2]};
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    // The category quiz of the same edition is untouched.
    EXPECT_EQ(engine::quizScreenStatics("perguntasRegulamentacao").placasint, 1);
    // The run's score is the one key in the store, so neither the exam nor a category quiz has
    // recorded a best.
    for (const auto& [key, value] : rig.store.all()) EXPECT_EQ(key, "pontuacaotemp");
}

// The class names used here differ only in their ending, so a lookup that matched just the
// beginning would mix up the two editions and fail.
TEST(QuizScreenStatics, EachClassKeepsItsOwnAndResetRestoresProcessStart) {
    engine::quizScreenStatics("perguntasAdvertenciaes").placasint = 9;
    engine::drawerStatics("AleatorioAdvertenciaes").perguntaadv = 4;
    engine::examStatics().valorMax = 127;
    EXPECT_EQ(engine::quizScreenStatics("perguntasAdvertencia").placasint, 1);
    EXPECT_EQ(engine::drawerStatics("AleatorioAdvertencia").perguntaadv, 0);
    // An unknown class name must throw rather than create a new set of statics, which would hide a
    // misspelt name. The drawer lookup refuses the exam's name too, since that number is kept in
    // the exam statics.
    EXPECT_THROW(engine::quizScreenStatics("perguntasNada"), std::invalid_argument);
    EXPECT_THROW(engine::drawerStatics("AleatorioTesteBrasil"), std::invalid_argument);

    engine::resetProcessState();
    EXPECT_EQ(engine::quizScreenStatics("perguntasAdvertenciaes").placasint, 1);
    EXPECT_EQ(engine::drawerStatics("AleatorioAdvertenciaes").perguntaadv, 0);
    EXPECT_EQ(engine::examStatics().valorMax, 0);
}

}  // namespace
