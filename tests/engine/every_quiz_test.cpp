// Every category quiz of every edition, played through the real app from its
// first question to its result screen, every answer right.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "support/app_session.hpp"

namespace {

using nlohmann::json;
using testing_support::AppSession;

class EveryCategoryQuiz : public testing::TestWithParam<content::QuizVariant> {};

TEST_P(EveryCategoryQuiz, PlaysToItsResultScreenWithFullMarks) {
    const content::QuizVariant& v = GetParam();
    // The category can be dereferenced because categoryQuizzes() leaves the exams out of the
    // parameters.
    const content::QuestionBank* bank = content::ContentLibrary::embedded().bank(v.folder, *v.category);
    if (!bank) GTEST_SKIP() << "content/" << v.folder << " has no " << content::categoryFile(*v.category) << " bank";
    AppSession app({"--screen", std::string(v.quizScreen), "--seed", "99"});
    app.run("set lingua " + std::to_string(v.lingua) + "\nframes 1");
    // Holds addresses within the bank, so two questions with the same text or sign still count as
    // two.
    std::set<const content::Question*> asked;
    // The loop runs to the bank's size, while the counter on screen shows the edition's own total,
    // which is a separate value.
    for (int k = 1; k <= v.bankSize; ++k) {
        SCOPED_TRACE(std::string(v.quizScreen) + " question " + std::to_string(k));
        json d = app.dump();
        ASSERT_EQ(AppSession::text(d, "placastxt"), std::to_string(k) + "/" + std::to_string(v.counterTotal));
        // The drawer's live number leads to the question in the bank. The variant names the field
        // to read, since drawers do not all keep it in the same one.
        const content::Question* q = bank->question(engine::drawerStatics(v.drawerClass).field(v.drawerField));
        ASSERT_NE(q, nullptr);
        asked.insert(q);
        const json* sign = AppSession::find(d, "placa");
        ASSERT_NE(sign, nullptr);
        // Ties the number in the statics to what the user sees, so a stale picture fails here.
        EXPECT_EQ((*sign)["picture"], q->sign);
        // The right answer can be on any of the four buttons, so its letter is found by comparing
        // texts. If two buttons matched, the later letter would be kept.
        std::string letter;
        for (const char* l : {"A", "B", "C", "D"})
            if (AppSession::text(d, std::string("alternativa") + l + "Texto") == q->right) letter = l;
        ASSERT_FALSE(letter.empty()) << "right answer \"" << q->right << "\" not on a button";
        // An empty reply means that both taps were taken.
        ASSERT_EQ(app.run("tap bt" + letter + "\ntap avancarquestao"), "");
    }
    // The set reaches the bank's size only if no question was repeated.
    EXPECT_EQ(asked.size(), static_cast<size_t>(v.bankSize));
    app.run("frames 2");
    json d = app.dump();
    EXPECT_EQ(d["screen"], v.resultScreen);
    EXPECT_EQ(AppSession::text(d, "pontos"), std::to_string(v.bankSize));
    for (const char* star : {"estrela1on", "estrela2on", "estrela3on"}) EXPECT_NE(AppSession::find(d, star), nullptr) << star;
    EXPECT_EQ(app.get(std::string(v.bestScoreKey)), v.bankSize);
}

std::vector<content::QuizVariant> categoryQuizzes() {
    std::vector<content::QuizVariant> out;
    for (const content::QuizVariant& v : content::quizVariants())
        if (!v.isExam()) out.push_back(v);
    return out;
}

// The quiz screen's name becomes the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllEditions, EveryCategoryQuiz, testing::ValuesIn(categoryQuizzes()),
                         [](const auto& info) { return std::string(info.param.quizScreen); });

}  // namespace
