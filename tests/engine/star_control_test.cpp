// The stars of the category-choice screens and their back key, end to end.
#include "engine/star_control.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/quiz_variant.hpp"
#include "support/app_session.hpp"

namespace {

using testing_support::AppSession;

// The star widgets of a row, by the stem of their field names.
constexpr const char* kRegulatory = "estrlaregulacao";
constexpr const char* kWarning = "estrelaadvertencia";
constexpr const char* kAuxiliary = "estrelaauxiliar";
constexpr const char* kTourist = "estrelaturismo";
// The tests walk through this list, so a star that shows in an unexpected row is caught too.
constexpr const char* kRowStems[] = {kRegulatory, kWarning, kAuxiliary, kTourist};

// Pairs a lingua with the category-choice screen of its edition.
struct Screen {
    int lingua;
    const char* name;
};
// There is no entry for 6, which has no edition.
constexpr Screen kChoiceScreens[] = {{1, "escolheplaca"},   {2, "escolheplacaes"},  {3, "escolheplacaen"},
                                     {4, "escolheplaca2"},  {5, "escolheplacaes2"}, {7, "escolheplacach"},
                                     {8, "escolheplacaar"}, {9, "escolheplacakr"}};

// A lingua without an entry falls back to the first screen, so the function never returns null.
const char* choiceScreen(int lingua) {
    for (const Screen& s : kChoiceScreens)
        if (s.lingua == lingua) return s.name;
    return "escolheplaca";
}

// Counts the visible stars of a row without regard to which ones they are; stars 1 and 3 would
// count as two.
int visibleStars(AppSession& app, std::string_view stem) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += app.engine().findVisible(std::string(stem) + std::to_string(i)) != nullptr;
    return n;
}

// Opens a category-choice screen with these values stored and runs two frames.
void openWith(AppSession& app, int lingua, const std::map<std::string, int>& stored, const char* screen = nullptr) {
    // The values are set before the load command, because the screen reads the best scores as it
    // opens. A screen passed by the caller replaces the edition's own, which is how a lingua
    // without an edition gets one.
    std::string script = "set lingua " + std::to_string(lingua) + "\n";
    for (const auto& [key, value] : stored) script += "set " + key + " " + std::to_string(value) + "\n";
    script += "load " + std::string(screen ? screen : choiceScreen(lingua)) + "\nframes 2";
    app.run(script);
}

// One setup of stored best scores and the stars expected from it. Some cases also store keys of
// other editions, which must have no effect on the screen shown.
struct StarCase {
    const char* what;
    int lingua;
    std::map<std::string, int> stored;
    std::map<std::string, int> stars;  // row stem -> stars shown; rows not named show none
};

// Best scores and the stars they earn, from the thresholds of each edition's rows.
const std::vector<StarCase> kCases = {
    {"fresh install", 1, {}, {}},
    {"Brazil regulatory 20", 1, {{"pontuacaoregula", 20}}, {{kRegulatory, 1}}},
    {"Brazil regulatory 21: two here, one on its result screen", 1, {{"pontuacaoregula", 21}}, {{kRegulatory, 2}}},
    {"Brazil regulatory 25", 1, {{"pontuacaoregula", 25}}, {{kRegulatory, 2}}},
    {"Brazil regulatory 48", 1, {{"pontuacaoregula", 48}}, {{kRegulatory, 2}}},
    {"Brazil regulatory 49", 1, {{"pontuacaoregula", 49}}, {{kRegulatory, 3}}},
    {"Brazil all rows, independent",
     1,
     {{"pontuacaoadvert", 30}, {"pontuacaoauxiliar", 16}, {"pontuacaoturismo", 16}},
     {{kWarning, 1}, {kAuxiliary, 3}, {kTourist, 2}}},
    {"Spain auxiliary 9, tourist 18",
     2,
     {{"pontuacaoauxiliares", 9}, {"pontuacaoturismoes", 18}},
     {{kAuxiliary, 2}, {kTourist, 3}}},
    {"Spain regulatory 24, warning 25",
     2,
     {{"pontuacaoregulaes", 24}, {"pontuacaoadvertes", 25}},
     {{kRegulatory, 2}, {kWarning, 1}}},
    {"USA rows; nothing writes the tourist key",
     3,
     {{"pontuacaoregulaen", 8}, {"pontuacaoadverten", 51}, {"pontuacaoauxiliaren", 7}},
     {{kRegulatory, 2}, {kWarning, 3}, {kAuxiliary, 1}}},
    {"Portugal auxiliary 11 equals t3",
     4,
     {{"pontuacaoauxiliar2", 11}, {"pontuacaoturismo2", 5}},
     {{kAuxiliary, 3}, {kTourist, 1}}},
    {"Portugal regulatory 21, warning 44",
     4,
     {{"pontuacaoregula2", 21}, {"pontuacaoadvert2", 44}},
     {{kRegulatory, 2}, {kWarning, 3}}},
    {"Mexico: two rows only",
     5,
     {{"pontuacaoregulaes2", 28}, {"pontuacaoadvertes2", 22}, {"pontuacaoauxiliar", 16}, {"pontuacaoturismo", 23}},
     {{kRegulatory, 3}, {kWarning, 2}}},
    {"China",
     7,
     {{"pontuacaoregulach", 39}, {"pontuacaoadvertch", 46}, {"pontuacaoauxiliarch", 16}},
     {{kRegulatory, 2}, {kWarning, 3}, {kAuxiliary, 2}}},
    {"Arabic",
     8,
     {{"pontuacaoregulaar", 43}, {"pontuacaoadvertar", 26}, {"pontuacaoauxiliarar", 11}},
     {{kRegulatory, 3}, {kWarning, 1}, {kAuxiliary, 2}}},
    {"Korea",
     9,
     {{"pontuacaoregulakr", 14}, {"pontuacaoadvertkr", 21}, {"pontuacaoauxiliarkr", 28}},
     {{kRegulatory, 1}, {kWarning, 2}, {kAuxiliary, 3}}},
    {"another edition's best scores count for nothing",
     2,
     {{"pontuacaoregula", 51}, {"pontuacaoadvert", 69}, {"pontuacaoregulaen", 15}},
     {}},
};

// Opens the category choice for each case in a new session, so no score carries over from the case
// before. The thresholds here are not all those of the result screens: a Brazilian regulatory
// score of 21 already shows two stars, while the result screen asks for 26.
TEST(CategoryStars, BestScoresEarnTheirRowsStars) {
    for (const StarCase& c : kCases) {
        SCOPED_TRACE(c.what);
        AppSession app({"--screen", "menu"});
        openWith(app, c.lingua, c.stored);
        // Without this check a screen that failed to open would pass the rows that expect no
        // stars.
        ASSERT_EQ(app.engine().screenName(), choiceScreen(c.lingua));
        for (const char* stem : kRowStems) {
            // A row that the case does not name must show none, so the lookup falls back to 0.
            auto it = c.stars.find(stem);
            EXPECT_EQ(visibleStars(app, stem), it == c.stars.end() ? 0 : it->second) << stem;
        }
    }
}

// The stored 51 would earn three regulatory stars with lingua 1, so the empty rows come from the
// lingua and not from low scores. The back key must still lead to the menu.
TEST(CategoryStars, NoStarWithoutAnEdition) {
    for (int lingua : {0, 6, -1, 10}) {
        SCOPED_TRACE(lingua);
        AppSession app({"--screen", "menu"});
        openWith(app, lingua, {{"pontuacaoregula", 51}, {"pontuacaoadvert", 69}}, "escolheplaca");
        for (const char* stem : kRowStems) EXPECT_EQ(visibleStars(app, stem), 0) << stem;
        app.run("back");
        EXPECT_EQ(app.engine().screenName(), "menu");
    }
}

// The best scores are read when the screen opens: a score stored while it is open shows next time.
TEST(CategoryStars, ReadOnOpening) {
    AppSession app({"--screen", "menu"});
    // Opened with nothing stored, so the stars can only come from the score set afterwards.
    openWith(app, 1, {});
    app.run("set pontuacaoregula 49\nframes 2");
    EXPECT_EQ(visibleStars(app, kRegulatory), 0);
    // Loading the same screen again is what makes it read the new score; 49 is the first value
    // that earns three stars.
    app.run("load escolheplaca\nframes 1");
    EXPECT_EQ(visibleStars(app, kRegulatory), 3);
}

TEST(CategoryStars, BackKeyLeadsToTheMenu) {
    AppSession app({"--screen", "menu"});
    openWith(app, 3, {});
    app.run("back");
    EXPECT_EQ(app.engine().screenName(), "menu");
}

// The result screen reacts to the key going down and loads the category
// choice; the key still held there leads on to the menu at once.
TEST(CategoryStars, BackHeldFromAResultScreenLeadsOnToTheMenu) {
    // The three results are two category quizzes and the exam, which share the same way back.
    const char* results[] = {"resultado", "resultadoadver", "resultadoteste"};
    for (const char* result : results) {
        SCOPED_TRACE(result);
        AppSession app({"--screen", "menu"});
        // Held for one frame, the key is used up by the result screen, and the session stops at
        // the category choice.
        app.run(std::string("set lingua 2\nload ") + result + "\nframes 1\nhold back 1");
        EXPECT_EQ(app.engine().screenName(), "escolheplacaes");
        // The second frame finds the key still down on the category choice. That screen reacts to
        // a held key, not just to a new press, and so goes on to the menu.
        app.run(std::string("load ") + result + "\nframes 1\nhold back 2");
        EXPECT_EQ(app.engine().screenName(), "menu");
    }
}

// The rows' keys are the quizzes' best-score keys, but for the USA tourist key, which no quiz writes.
TEST(CategoryStars, RowsReadTheQuizzesBestScoreKeys) {
    // Counts the rows that found their quiz, since the loop alone would also pass on an empty
    // table.
    int matched = 0;
    for (const engine::StarRow& row : content::ContentLibrary::embedded().starRows()) {
        SCOPED_TRACE(row.field);
        // Stays null when no quiz has the row's lingua and category, which is allowed for the one
        // key named below.
        const content::QuizVariant* quiz = nullptr;
        for (const content::QuizVariant& v : content::quizVariants())
            if (v.lingua == row.lingua && v.category == row.category) quiz = &v;
        if (!quiz) {
            EXPECT_EQ(row.key, "pontuacaoturismoen");
            continue;
        }
        // Were the two keys to differ, the quiz would store its best under one name and the stars
        // would read another, so the row would stay empty.
        EXPECT_EQ(row.key, quiz->bestScoreKey);
        ++matched;
    }
    EXPECT_EQ(matched, 26);
}

}  // namespace
