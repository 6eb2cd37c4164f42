// The five result screens: headings, best-score lines, stars and the back key.
#include "engine/result_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/quiz_variant.hpp"
#include "quiz_rig.hpp"

namespace {

using quiz_testing::QuizRig;
using quiz_testing::RigOptions;

// What a result screen shows, copied out as plain values because the rig that showed it is gone
// when the caller looks.
struct Shown {
    std::string heading, best, score;
    int stars;  // 1..3 shown in order; -1 when a later star shows without an earlier one
};

// Opens a result screen in a rig of its own and returns what it shows after two frames. The values
// are stored before opening, so that the screen finds them when it starts. Without a key the best
// argument is ignored and no best score is stored.
Shown showResult(std::string_view screen, int lingua, int run, int best, const std::string& bestKey = "") {
    QuizRig rig;
    rig.store.write("lingua", lingua);
    rig.store.write("pontuacaotemp", run);
    if (!bestKey.empty()) rig.store.write(bestKey, best);
    rig.open(screen);
    rig.frames(2);
    Shown s{rig.text("acertos"), rig.text("recorde"), rig.text("pontos"), 0};
    // Each visible star must follow directly on the one before. With stars 1 and 3 but not 2, the
    // count is 1 when star 3 is reached, not 2, so it becomes -1. It stays negative from there, as
    // a later step needs the count to be at least 0 to go up.
    for (int i = 1; i <= 3; ++i)
        if (rig.visible("estrela" + std::to_string(i) + "on")) s.stars = s.stars == i - 1 ? i : -1;
    return s;
}

// Every row: the boundaries around each threshold.
TEST(ResultStars, BoundariesOfEveryRow) {
    // One result screen in one edition, with its best-score key and the lowest scores that earn
    // two and three stars.
    struct Row {
        const char* screen;
        int lingua;
        const char* key;
        int t2, t3;
    };
    const Row rows[] = {
        {"resultado", 1, "pontuacaoregula", 26, 49},
        {"resultado", 2, "pontuacaoregulaes", 24, 44},
        {"resultado", 3, "pontuacaoregulaen", 8, 15},
        {"resultado", 4, "pontuacaoregula2", 21, 38},
        {"resultado", 5, "pontuacaoregulaes2", 16, 28},
        {"resultado", 7, "pontuacaoregulach", 22, 40},
        {"resultado", 8, "pontuacaoregulaar", 24, 43},
        {"resultado", 9, "pontuacaoregulakr", 15, 25},
        {"resultadoadver", 1, "pontuacaoadvert", 31, 58},
        {"resultadoadver", 2, "pontuacaoadvertes", 26, 44},
        {"resultadoadver", 3, "pontuacaoadverten", 28, 51},
        {"resultadoadver", 4, "pontuacaoadvert2", 26, 44},
        {"resultadoadver", 5, "pontuacaoadvertes2", 22, 39},
        {"resultadoadver", 7, "pontuacaoadvertch", 25, 46},
        {"resultadoadver", 8, "pontuacaoadvertar", 27, 49},
        {"resultadoadver", 9, "pontuacaoadvertkr", 21, 37},
        {"resultadoauxiliar", 1, "pontuacaoauxiliar", 9, 16},
        {"resultadoauxiliar", 2, "pontuacaoauxiliares", 9, 16},
        {"resultadoauxiliar", 3, "pontuacaoauxiliaren", 8, 15},
        {"resultadoauxiliar", 4, "pontuacaoauxiliar2", 6, 11},
        {"resultadoauxiliar", 7, "pontuacaoauxiliarch", 16, 28},
        {"resultadoauxiliar", 8, "pontuacaoauxiliarar", 11, 18},
        {"resultadoauxiliar", 9, "pontuacaoauxiliarkr", 16, 28},
        {"resultadoturismo", 1, "pontuacaoturismo", 16, 23},
        {"resultadoturismo", 2, "pontuacaoturismoes", 10, 18},
        {"resultadoturismo", 4, "pontuacaoturismo2", 6, 11},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.screen) + " lingua " + std::to_string(r.lingua));
        // The row is looked up first, so that a wrong key or threshold is reported as such and not
        // just as a wrong number of stars.
        const engine::ResultRow* row = engine::resultRow(content::ContentLibrary::embedded(), r.screen, r.lingua);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->bestScoreKey, r.key);
        EXPECT_EQ(row->stars.twoStars, r.t2);
        EXPECT_EQ(row->stars.threeStars, r.t3);
        // Scores on both sides of each threshold. For 26 and 49 they are 0, 1, 25, 26, 48, 49 and
        // 54, which earn 0, 1, 1, 2, 2, 3 and 3 stars: a score equal to a threshold already earns
        // its star.
        const struct {
            int score, stars;
        } points[] = {{0, 0}, {1, 1}, {r.t2 - 1, 1}, {r.t2, 2}, {r.t3 - 1, 2}, {r.t3, 3}, {r.t3 + 5, 3}};
        for (auto p : points) {
            // The rule is checked twice: as a plain function here and through the opened screen on
            // the next line, which also covers the widgets.
            EXPECT_EQ(engine::starCount(p.score, row->stars), p.stars) << "score " << p.score;
            EXPECT_EQ(showResult(r.screen, r.lingua, p.score, 0).stars, p.stars) << "score " << p.score;
        }
    }
    // Rows exist exactly where an edition has the quiz.
    int count = 0;
    // Looks for rows on either side of the known editions as well, from -1 to 10. Since each
    // listed row was found above, an equal count means that there is no further row in this range.
    for (std::string_view screen : engine::resultScreens())
        for (int lingua = -1; lingua <= 10; ++lingua)
            count += engine::resultRow(content::ContentLibrary::embedded(), screen, lingua) != nullptr;
    EXPECT_EQ(count, static_cast<int>(std::size(rows)));
}

// The texts are compared to the letter, spaces included: some editions have two spaces after the
// colon and others one, and lingua 5 has both, depending on the screen.
TEST(ResultTexts, HeadingAndBestScoreLineByEdition) {
    struct Case {
        const char* screen;
        int lingua;
        const char* key;
        const char* heading;
        const char* best;
    };
    const Case cases[] = {
        {"resultado", 1, "pontuacaoregula", "ACERTOS", "MELHOR PONTUAÇÃO: 12"},
        {"resultadoadver", 2, "pontuacaoadvertes", "ÉXITOS", "MEJOR PONTUACIÓN:  12"},
        {"resultadoauxiliar", 3, "pontuacaoauxiliaren", "SCORE", "BEST SCORE:  12"},
        {"resultadoturismo", 4, "pontuacaoturismo2", "ACERTOS", "MELHOR PONTUAÇÃO: 12"},
        {"resultado", 5, "pontuacaoregulaes2", "ÉXITOS", "MEJOR PONTUACIÓN: 12"},
        {"resultadoadver", 5, "pontuacaoadvertes2", "ÉXITOS", "MEJOR PONTUACIÓN:  12"},
        {"resultadoauxiliar", 7, "pontuacaoauxiliarch", "得分", "最佳评分: 12"},
        {"resultado", 8, "pontuacaoregulaar", "نقاط", "أفضل درجه: 12"},
        {"resultadoadver", 9, "pontuacaoadvertkr", "점수", "최고 점수: 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " lingua " + std::to_string(c.lingua));
        // The run of 3 and the best of 12 differ, so a screen that mixed them up would fail. A run
        // of 3 is below the two-star threshold in each case, hence one star.
        Shown s = showResult(c.screen, c.lingua, 3, 12, c.key);
        EXPECT_EQ(s.heading, c.heading);
        EXPECT_EQ(s.best, c.best);
        EXPECT_EQ(s.score, "3");
        EXPECT_EQ(s.stars, 1);
    }
}

// The run of 10 is below the threshold of 16 and earns one star, where the best of 20 would have
// earned two.
TEST(ResultTexts, StarsCountTheRunNotTheBest) {
    Shown s = showResult("resultadoturismo", 1, 10, 20, "pontuacaoturismo");
    EXPECT_EQ(s.stars, 1);
    EXPECT_EQ(s.best, "MELHOR PONTUAÇÃO: 20");
    EXPECT_EQ(s.score, "10");
    // A run without points has to read 0, not an empty text.
    EXPECT_EQ(showResult("resultado", 1, 0, 0).score, "0");
}

// The first two cases are editions that exist but lack this quiz, so the back key still finds
// their category choice. The other three are linguas without an edition, where the key has nowhere
// to go.
TEST(ResultTexts, EditionWithoutTheQuizKeepsLayoutTextsAndShowsTheRun) {
    struct Case {
        const char* screen;
        int lingua;
        const char* back;  // empty: the key loads nothing
    };
    for (Case c : {Case{"resultadoauxiliar", 5, "escolheplacaes2"}, Case{"resultadoturismo", 3, "escolheplacaen"},
                   Case{"resultado", 0, ""}, Case{"resultadoadver", 6, ""}, Case{"resultado", 12, ""}}) {
        SCOPED_TRACE(std::string(c.screen) + " lingua " + std::to_string(c.lingua));
        QuizRig rig;
        rig.store.write("lingua", c.lingua);
        rig.store.write("pontuacaotemp", 30);
        rig.open(c.screen);
        rig.frames(2);
        EXPECT_EQ(rig.text("acertos"), "");
        EXPECT_EQ(rig.text("recorde"), "");
        EXPECT_EQ(rig.text("pontos"), "30");
        EXPECT_FALSE(rig.visible("estrela1on"));
        rig.back();
        // An empty back name means that the screen must stay where it is.
        EXPECT_EQ(rig.screen(), *c.back ? c.back : c.screen);
    }
}

// The exam result has a heading and the run's score but shows neither a best-score line nor stars.
// Lingua 6 has no edition, so its heading stays empty.
TEST(ResultExam, HeadingAndRunOnlyAndBackToTheCategoryChoice) {
    const struct {
        int lingua;
        const char* heading;
    } cases[] = {{1, "ACERTOS"}, {2, "ÉXITOS"}, {3, "SCORE"}, {4, "ACERTOS"}, {5, "ÉXITOS"},
                 {7, "得分"},    {8, "نقاط"},   {9, "점수"},  {6, ""}};
    for (auto c : cases) {
        SCOPED_TRACE("lingua " + std::to_string(c.lingua));
        QuizRig rig;
        rig.store.write("lingua", c.lingua);
        rig.store.write("pontuacaotemp", 50);
        rig.open("resultadoteste");
        rig.frames(2);
        EXPECT_EQ(rig.text("acertos"), c.heading);
        EXPECT_EQ(rig.text("pontos"), "50");
        EXPECT_EQ(rig.find("recorde"), nullptr);
        EXPECT_EQ(rig.find("estrela1on"), nullptr);
        rig.back();
        // Null for a lingua without an exam; the back key then leaves the result on screen.
        const content::QuizVariant* exam = content::findExamVariantByLingua(c.lingua);
        EXPECT_EQ(rig.screen(), exam ? std::string(exam->backScreen) : "resultadoteste");
    }
}

// The rig leaves out the category-choice screens, so the back key asks for a screen that isn't
// there and the result stays open. That makes repeats visible: a screen that reacted to the key
// being held would log the error on each of the ten frames instead of once.
TEST(ResultBack, HeldKeyCountsOncePerPressAndIsNotHeldTest) {
    QuizRig rig({.choiceScreens = false});
    rig.store.write("lingua", 2);
    rig.open("resultadoadver");
    rig.frames(1);
    // Drops the lines from opening, so the count covers the key press alone.
    rig.log();
    rig.holdBack(10);
    std::vector<std::string> lines = rig.log();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "error: no screen named \"escolheplacaes\"; staying on \"resultadoadver\""),
              1);
}

}  // namespace
