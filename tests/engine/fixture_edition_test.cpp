// An edition that exists only in the tests (tests/fixtures/editions), played
// through the real app from the menu: its category quiz and its exam reach
// their result screens with its own names, texts and thresholds, so nothing
// about an edition lives in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/content_library.hpp"
#include "engine/process_state.hpp"
#include "layouts/app_registries.hpp"
#include "support/app_session.hpp"

namespace {

using testing_support::AppSession;

const std::filesystem::path kEditions = std::filesystem::path(SIGNQUIZ_FIXTURES) / "editions";

bool shown(AppSession& app, std::string_view name) { return app.engine().findVisible(name) != nullptr; }

int starsShown(AppSession& app, const std::string& stem) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += shown(app, stem + std::to_string(i));
    return n;
}

// Taps the button that shows the right answer of the question on screen, or a wrong one.
void answer(AppSession& app, const content::Question& q, bool right) {
    for (const char* letter : {"A", "B", "C", "D"}) {
        const std::string shownText = app.text(std::string("alternativa") + letter + "Texto");
        if ((shownText == q.right) == right) {
            ASSERT_EQ(app.run(std::string("tap bt") + letter), "");
            return;
        }
    }
    FAIL() << "no button for the answer of " << q.sign;
}

class FixtureEdition : public testing::Test {
protected:
    testing_support::ContentFolder folder{kEditions};
    content::ContentLibrary library{folder.files()};
    layouts::AppRegistries app = layouts::makeAppRegistries(library);
};

TEST_F(FixtureEdition, ItsCategoryQuizAndExamPlayToTheirResultScreens) {
    // A device language no edition names: the menu stores the edition marked default.
    AppSession s({"--screen", "menu", "--language", "de_DE", "--seed", "7"}, app);
    s.run("frames 2");
    ASSERT_EQ(s.get("lingua"), 11);

    s.run("tap escolheplaca\nframes 1");
    ASSERT_EQ(s.engine().screenName(), "escolheplacaxx");
    EXPECT_EQ(s.text("titulo"), "Pick a depth");
    EXPECT_EQ(s.text("quizregulaTexto"), "Musts");
    EXPECT_TRUE(shown(s, "quizadver"));
    EXPECT_FALSE(shown(s, "quizauxiliar"));  // no such quiz, no button

    // The regulatory quiz: six questions, one answered wrong.
    s.run("tap quizregula\nframes 1");
    ASSERT_EQ(s.engine().screenName(), "quizregulaxx");
    const content::QuestionBank* bank = library.bank("atlantis", content::SignCategory::regulatory);
    ASSERT_NE(bank, nullptr);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("question " + std::to_string(k));
        ASSERT_EQ(s.text("placastxt"), std::to_string(k) + "/6");
        const content::Question* q = bank->question(engine::drawerStatics("AleatorioRegulamentacaoxx").pergunta);
        ASSERT_NE(q, nullptr);
        answer(s, *q, k != 3);
        EXPECT_EQ(s.text("avancarquestaoTexto"), "ONWARD");
        ASSERT_EQ(s.run("tap avancarquestao"), "");
    }
    s.run("frames 1");
    ASSERT_EQ(s.engine().screenName(), "resultado");
    EXPECT_EQ(s.text("acertos"), "SUNK SCORE");
    EXPECT_EQ(s.text("recorde"), "DEEPEST:   5");
    EXPECT_EQ(s.text("pontos"), "5");
    int resultStars = 0;
    for (const char* star : {"estrela1on", "estrela2on", "estrela3on"}) resultStars += shown(s, star);
    EXPECT_EQ(resultStars, 3);  // 5 reaches the result screen's three-star score
    EXPECT_EQ(s.get("pontuacaoregulaxx"), 5);

    // Back on the category choice the row counts by its own thresholds.
    s.run("back\nframes 1");
    ASSERT_EQ(s.engine().screenName(), "escolheplacaxx");
    EXPECT_EQ(starsShown(s, "estrlaregulacao"), 3);
    EXPECT_EQ(starsShown(s, "estrelaadvertencia"), 0);

    // The exam: the long run is this edition's, from its pool of twelve.
    s.run("tap menu\nframes 1\ntap teste\nframes 1");
    ASSERT_EQ(s.engine().screenName(), "testeatlantida");
    EXPECT_EQ(s.text("pergunta100Texto"), "all ten");
    s.run("tap pergunta100\nframes 1");
    EXPECT_EQ(engine::examStatics().qtplaca, 10);
    EXPECT_EQ(engine::examStatics().valorMax, 12);
    const content::QuestionBank* exam = library.exam("atlantis");
    ASSERT_NE(exam, nullptr);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("exam question " + std::to_string(k));
        ASSERT_EQ(s.engine().screenName(), "testeatlantida");
        ASSERT_EQ(s.text("placastxt"), std::to_string(k) + "/10");
        const content::Question* q = exam->question(engine::examStatics().perguntaadv);
        ASSERT_NE(q, nullptr);
        answer(s, *q, true);
        ASSERT_EQ(s.run("tap avancarquestao"), "");
    }
    s.run("frames 1");
    ASSERT_EQ(s.engine().screenName(), "resultadoteste");
    EXPECT_EQ(s.text("acertos"), "SUNK SCORE");
    EXPECT_EQ(s.text("pontos"), "10");
    s.run("back\nframes 1");
    EXPECT_EQ(s.engine().screenName(), "escolheplacaxx");
}

// The other quiz on its own label, and the device language that picks the edition on first start.
TEST_F(FixtureEdition, WarningResultKeepsItsOwnLabelAndFrenchPicksTheEdition) {
    AppSession s({"--screen", "menu", "--language", "fr_FR"}, app);
    s.run("frames 1");
    EXPECT_EQ(s.get("lingua"), 11);
    s.run("set pontuacaoadvertxx 4\nload resultadoadver\nframes 1");
    EXPECT_EQ(s.text("recorde"), "MIND BEST: 4");
}

}  // namespace
