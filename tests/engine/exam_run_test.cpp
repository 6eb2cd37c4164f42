// The exam end to end: the length choice, the drawer's pool and end, the
// return to the length choice and the back key, as a user taps them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "support/app_session.hpp"

namespace {

using testing_support::AppSession;

struct Edition {
    int lingua;
    const char* folder;
    const char* screen;
    const char* quizScreenClass;
    int bankSize;
    const char* choice;  // the category-choice screen of the back key
};

constexpr Edition kEditions[] = {
    {1, "brazil", "testebrasil", "perguntasTesteBrasil", 161, "escolheplaca"},
    {2, "spain", "testeespanha", "perguntasTesteEspanha", 127, "escolheplacaes"},
    {3, "usa", "testeusa", "perguntasTesteusa", 84, "escolheplacaen"},
    {4, "portugal", "testeportugal", "perguntasTestePortugal", 107, "escolheplaca2"},
    {5, "mexico", "testemexico", "perguntasTesteMexico", 72, "escolheplacaes2"},
    {7, "china", "testechina", "perguntasTesteChina", 119, "escolheplacach"},
    {8, "arabic", "testearabia", "perguntasTesteArabia", 117, "escolheplacaar"},
    {9, "korea", "testecoreia", "perguntasTesteCoreia", 96, "escolheplacakr"},
};

const Edition& edition(int lingua) {
    for (const Edition& e : kEditions)
        if (e.lingua == lingua) return e;
    throw std::invalid_argument("no edition " + std::to_string(lingua));
}

bool hasExamBank(const Edition& e) { return content::ContentLibrary::embedded().exam(e.folder) != nullptr; }

// The app on one edition's exam screen, driven by taps.
class ExamApp {
public:
    explicit ExamApp(const Edition& e) : edition_(e) { open(e); }

    void open(const Edition& e) {
        edition_ = e;
        session_.run("set lingua " + std::to_string(e.lingua) + "\nload " + e.screen + "\nframes 1");
    }

    // True when a visible, enabled button took the tap.
    bool tap(std::string_view name) { return session_.run("tap " + std::string(name)).empty(); }
    void back() { session_.run("back"); }

    std::string screen() { return session_.engine().screenName(); }
    bool visible(std::string_view name) { return session_.engine().findVisible(name) != nullptr; }
    std::string text(std::string_view name) {
        const platform::Object* o = session_.engine().findVisible(name);
        return o ? o->text() : "<hidden " + std::string(name) + ">";
    }
    std::string picture(std::string_view name) {
        const platform::Object* o = session_.engine().findVisible(name);
        return o ? o->picture() : "<hidden " + std::string(name) + ">";
    }
    int counter() { return engine::quizScreenStatics(edition_.quizScreenClass).placasint; }
    int current() { return engine::examStatics().perguntaadv; }
    int stored(const std::string& key) { return session_.get(key); }

    // Any answer, then the next button.
    void answerAndGoOn() {
        ASSERT_TRUE(tap("btA")) << "question " << counter();
        ASSERT_TRUE(tap("avancarquestao")) << "question " << counter();
    }

    // The right (or a wrong) answer of the question on screen, then the next button.
    void answerAndGoOn(bool right) {
        const content::Question* q = content::ContentLibrary::embedded().exam(edition_.folder)->question(current());
        ASSERT_NE(q, nullptr) << "question " << counter();
        std::string button;
        for (const char* letter : {"A", "B", "C", "D"})
            if ((text(std::string("alternativa") + letter + "Texto") == q->right) == right)
                button = std::string("bt") + letter;
        ASSERT_FALSE(button.empty()) << "question " << counter();
        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(tap("avancarquestao"));
    }

    // Answers `count` questions; the numbers on screen before each answer go into drawn.
    void answer(int count, std::vector<int>& drawn) {
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(screen(), edition_.screen) << "ended before question " << counter();
            drawn.push_back(current());
            answerAndGoOn();
        }
    }

private:
    AppSession session_{{"--screen", "menu"}};
    Edition edition_;
};

bool allDistinctWithin(const std::vector<int>& numbers, int n) {
    std::set<int> seen(numbers.begin(), numbers.end());
    return seen.size() == numbers.size() && *seen.begin() >= 1 && *seen.rbegin() <= n;
}

class ExamOfEdition : public testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        if (!hasExamBank(GetParam())) GTEST_SKIP() << "no exam bank in content/" << GetParam().folder << " yet";
    }
};

TEST_P(ExamOfEdition, OpensOnTheLengthChoice) {
    const Edition& e = GetParam();
    ExamApp app(e);
    EXPECT_TRUE(app.visible("quantidade"));
    EXPECT_FALSE(app.visible("quiz"));
    // Nothing has started: the back key does nothing on the length panel.
    app.back();
    EXPECT_EQ(app.screen(), e.screen);
}

// Length 10: ten distinct questions, and the result screen on the next button
// after the tenth answer, never before.
TEST_P(ExamOfEdition, TenQuestionsThenTheResultScreen) {
    const Edition& e = GetParam();
    ExamApp app(e);
    ASSERT_TRUE(app.tap("pergunta10"));
    EXPECT_FALSE(app.visible("quantidade"));
    EXPECT_EQ(engine::examStatics().valorMax, e.bankSize);
    std::vector<int> drawn;
    for (int k = 1; k <= 10; ++k) {
        ASSERT_EQ(app.screen(), e.screen) << "ended before question " << k;
        ASSERT_EQ(app.text("placastxt"), std::to_string(k) + "/10");
        drawn.push_back(app.current());
        app.answerAndGoOn();
    }
    EXPECT_EQ(app.screen(), "resultadoteste");
    EXPECT_TRUE(allDistinctWithin(drawn, e.bankSize));
}

TEST_P(ExamOfEdition, BackKeyOnTheExamPanelLeadsToTheCategoryChoice) {
    const Edition& e = GetParam();
    ExamApp app(e);
    ASSERT_TRUE(app.tap("pergunta20"));
    app.back();
    EXPECT_EQ(app.screen(), e.choice);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, ExamOfEdition, testing::ValuesIn(kEditions),
                         [](const testing::TestParamInfo<Edition>& info) { return std::string(info.param.folder); });

TEST(ExamScreen, TheFourthButtonShowsTheEditionsLongRun) {
    const struct {
        int lingua;
        const char* longRun;
    } cases[] = {{1, "100 perguntas"}, {2, "100 preguntas"}, {3, "80 questions"}, {4, "100 perguntas"},
                 {5, "70 preguntas"},  {7, "100 题"},        {8, "100 سؤال"},     {9, "90문제"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(edition(c.lingua).screen);
        ExamApp app(edition(c.lingua));
        EXPECT_EQ(app.text("pergunta100Texto"), c.longRun);
    }
}

// The long runs of the three small banks end on their length, not on the pool.
struct LongRun {
    int lingua;
    int length;
};

class ExamLongRun : public testing::TestWithParam<LongRun> {};

TEST_P(ExamLongRun, EndsOnItsLength) {
    const Edition& e = edition(GetParam().lingua);
    const int length = GetParam().length;
    if (!hasExamBank(e)) GTEST_SKIP() << "no exam bank in content/" << e.folder << " yet";
    ExamApp app(e);
    ASSERT_TRUE(app.tap("pergunta100"));
    EXPECT_EQ(engine::examStatics().qtplaca, length);
    EXPECT_EQ(engine::examStatics().valorMax, e.bankSize);
    EXPECT_EQ(app.text("placastxt"), "1/" + std::to_string(length));
    std::vector<int> drawn;
    app.answer(length - 1, drawn);
    EXPECT_EQ(app.text("placastxt"), std::to_string(length) + "/" + std::to_string(length));
    app.answer(1, drawn);
    EXPECT_EQ(app.screen(), "resultadoteste");
    EXPECT_TRUE(allDistinctWithin(drawn, e.bankSize));
}

INSTANTIATE_TEST_SUITE_P(SmallBanks, ExamLongRun, testing::Values(LongRun{3, 80}, LongRun{5, 70}, LongRun{9, 90}),
                         [](const testing::TestParamInfo<LongRun>& info) {
                             return std::string(edition(info.param.lingua).folder);
                         });

// Mexico, 50: after question 30 back to the length choice and 50 again. The
// question on screen counts as the first; the 42 numbers left are drawn and
// the press after them finds the pool used up, long before 51.
TEST(ExamRun, ReturnToTheLengthChoiceGoesOnWithTheQuestionsLeft) {
    const Edition& mexico = edition(5);
    if (!hasExamBank(mexico)) GTEST_SKIP() << "no exam bank in content/mexico";
    ExamApp app(mexico);
    ASSERT_TRUE(app.tap("pergunta50"));
    std::vector<int> drawn;
    app.answer(29, drawn);
    ASSERT_EQ(app.counter(), 30);
    // Question 30 is on screen, not answered yet.
    const std::string sign = app.picture("placa");
    const std::string answerA = app.text("alternativaATexto");

    ASSERT_TRUE(app.tap("escolherplaca"));
    EXPECT_TRUE(app.visible("quantidade"));
    EXPECT_FALSE(app.visible("quiz"));
    EXPECT_EQ(app.counter(), 1);
    // While the exam panel is hidden the drawer runs no frame step: no back key.
    app.back();
    EXPECT_EQ(app.screen(), "testemexico");

    ASSERT_TRUE(app.tap("pergunta50"));
    EXPECT_EQ(app.text("placastxt"), "1/50");
    EXPECT_EQ(app.picture("placa"), sign);
    EXPECT_EQ(app.text("alternativaATexto"), answerA);
    // The run's score and errors start again with the counter.
    EXPECT_EQ(app.stored("pontuacaotemp"), 0);
    EXPECT_EQ(app.text("errostext"), "0");
    EXPECT_EQ(engine::examStatics().valorMax, 72);

    app.answer(42, drawn);
    EXPECT_EQ(app.counter(), 43);
    EXPECT_EQ(app.screen(), "testemexico");
    app.answer(1, drawn);
    EXPECT_EQ(app.screen(), "resultadoteste");
    EXPECT_EQ(app.current(), 0);
    // Every number of the pool was asked once, the last one included.
    std::set<int> all(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn.size(), 72u);
    EXPECT_EQ(all.size(), 72u);
    EXPECT_EQ(*all.rbegin(), 72);
}

// Eight right answers and a wrong one, back to the length choice at the tenth
// question and 10 again: ten right answers end the exam with 10, never 18,
// and the errors began again at 0.
TEST(ExamRun, ALengthChosenAgainStartsTheScoreAndErrorsAgain) {
    const Edition& brazil = edition(1);
    if (!hasExamBank(brazil)) GTEST_SKIP() << "no exam bank in content/brazil";
    ExamApp app(brazil);
    ASSERT_TRUE(app.tap("pergunta10"));
    for (int i = 0; i < 8; ++i) app.answerAndGoOn(true);
    app.answerAndGoOn(false);
    ASSERT_EQ(app.text("placastxt"), "10/10");
    ASSERT_EQ(app.stored("pontuacaotemp"), 8);
    ASSERT_EQ(app.text("errostext"), "1");

    ASSERT_TRUE(app.tap("escolherplaca"));
    ASSERT_TRUE(app.tap("pergunta10"));
    EXPECT_EQ(app.text("placastxt"), "1/10");
    EXPECT_EQ(app.stored("pontuacaotemp"), 0);
    EXPECT_EQ(app.text("errostext"), "0");
    for (int i = 0; i < 10; ++i) app.answerAndGoOn(true);
    EXPECT_EQ(app.screen(), "resultadoteste");
    EXPECT_EQ(app.stored("pontuacaotemp"), 10);
}

// A finished exam leaves its counter at its end value; it must not end the
// next exam of another edition, and the same edition's next exam starts at 1.
TEST(ExamRun, AFinishedExamEndsNoOther) {
    const Edition& brazil = edition(1);
    const Edition& spain = edition(2);
    if (!hasExamBank(brazil) || !hasExamBank(spain)) GTEST_SKIP() << "needs the Brazil and Spain exam banks";
    ExamApp app(brazil);
    ASSERT_TRUE(app.tap("pergunta10"));
    std::vector<int> drawn;
    app.answer(10, drawn);
    ASSERT_EQ(app.screen(), "resultadoteste");
    ASSERT_EQ(engine::quizScreenStatics(brazil.quizScreenClass).placasint, 11);

    app.open(spain);
    ASSERT_TRUE(app.tap("pergunta10"));
    app.answer(9, drawn);
    EXPECT_EQ(app.screen(), "testeespanha");
    EXPECT_EQ(app.text("placastxt"), "10/10");
    app.answer(1, drawn);
    EXPECT_EQ(app.screen(), "resultadoteste");

    app.open(brazil);
    ASSERT_TRUE(app.tap("pergunta20"));
    EXPECT_EQ(app.text("placastxt"), "1/20");
    EXPECT_EQ(app.screen(), "testebrasil");
}

}  // namespace
