/*
 * Checks the table of editions through its lookups by code, by device language and by screen
 * column. The expected values come from rows written out here, from the naming rules of the
 * screens and from the quiz variants, which must agree with the table on screens and codes. Valid
 * codes run from 1 to 9 without 6, and an edition may lack some quiz screens. A gap shows as a
 * null edition, an empty result of a screen lookup or an empty string in the screens list. The
 * tests only read the tables, so their order does not matter.
 */
#include "content/quiz_variant.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace content {
namespace {

using platform::DeviceLanguage;

TEST(EditionTable, CodesWithoutAnEditionFindNothing) {
    // 0 and 10 lie just outside the valid codes and 6 is the hole between them. The two extremes
    // would catch a lookup that does arithmetic on the code before checking its range.
    for (int code : {0, 6, -1, -9, 10, 11, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(findEdition(code), nullptr);
        // An unknown code must give no name for any column, so the edition has to be checked
        // before the column is used.
        for (int c = 0; c < kScreenColumns; ++c) EXPECT_FALSE(screenName(code, static_cast<ScreenColumn>(c)));
    }
}

TEST(EditionTable, IdentityColumns) {
    // The columns cannot be derived from one another: Brazil has the word "brasil" but the folder
    // "brazil", and Mexico's picture is "mexicoo". Brazil's empty suffix is a real value, not a
    // gap. Portuguese and Spanish each serve two editions, so a language does not identify one.
    struct Row {
        int code;
        const char *suffix, *countryWord, *folder, *flagButton, *flagPicture;
        TextLanguage language;
    };
    const Row rows[] = {
        {1, "", "brasil", "brazil", "portuges", "brasil", TextLanguage::portuguese},
        {2, "es", "espanha", "spain", "espanhol", "espanha", TextLanguage::spanish},
        {3, "en", "usa", "usa", "ingles", "usa", TextLanguage::english},
        {4, "2", "portugal", "portugal", "portuges2", "portugal", TextLanguage::portuguese},
        {5, "es2", "mexico", "mexico", "mexico", "mexicoo", TextLanguage::spanish},
        {7, "ch", "china", "china", "china", "chines", TextLanguage::simplifiedChinese},
        {8, "ar", "arabia", "arabic", "arabia", "arabe", TextLanguage::arabic},
        {9, "kr", "coreia", "korea", "coreia", "coreano", TextLanguage::korean},
    };
    // The loop visits only the rows listed here, so without this count an additional edition would
    // go unchecked.
    ASSERT_EQ(editions().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const Edition* e = findEdition(r.code);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, r.code);
        EXPECT_EQ(e->suffix, r.suffix);
        EXPECT_EQ(e->countryWord, r.countryWord);
        EXPECT_EQ(e->folder, r.folder);
        EXPECT_TRUE(content::isEditionFolder(e->folder));
        EXPECT_EQ(e->flagButton, r.flagButton);
        EXPECT_EQ(e->flagPicture, r.flagPicture);
        EXPECT_EQ(e->language, r.language);
    }
}

TEST(EditionTable, ScreenColumnsWithTheirGaps) {
    using C = ScreenColumn;
    // A sample of columns for each edition, with gaps among them: Mexico has neither an auxiliary
    // nor a tourist quiz.
    struct Case {
        int code;
        C column;
        const char* screen;  // "" where the edition has none
    };
    const Case cases[] = {
        {1, C::categoryChoice, "escolheplaca"},
        {1, C::touristQuiz, "quizrturismo"},
        {1, C::exam, "testebrasil"},
        {1, C::catalogue, "significadobrasil"},
        {2, C::auxiliaryQuiz, "quizrauxiliares"},
        {2, C::catalogue, "significadoespanha"},
        {3, C::touristQuiz, "quizrturismoen"},
        {3, C::warningQuiz, "quizadverten"},
        {4, C::categoryChoice, "escolheplaca2"},
        {4, C::exam, "testeportugal"},
        {5, C::regulatoryQuiz, "quizregulaes2"},
        {5, C::auxiliaryQuiz, ""},
        {5, C::touristQuiz, ""},
        {5, C::exam, "testemexico"},
        {7, C::auxiliaryQuiz, "quizrauxiliarch"},
        {7, C::touristQuiz, ""},
        {8, C::warningQuiz, "quizadvertar"},
        {8, C::touristQuiz, ""},
        {9, C::categoryChoice, "escolheplacakr"},
        {9, C::touristQuiz, ""},
        {9, C::catalogue, "significadocoreia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.screen);
        auto name = screenName(c.code, c.column);
        // Looks at the first character only: an empty string means that the lookup must find
        // nothing.
        if (*c.screen) {
            ASSERT_TRUE(name);
            EXPECT_EQ(*name, c.screen);
        } else {
            EXPECT_FALSE(name);
        }
    }
}

// Every screen follows its naming rule: a stem and the suffix, or "teste"/"significado" and the country word.
TEST(EditionTable, ScreenNamesFollowTheirRules) {
    // Indexed by the numeric value of ScreenColumn, so the order must match its first five values.
    // For Mexico, index 1 gives "quizregula" + "es2" = "quizregulaes2".
    const char* stems[] = {"escolheplaca", "quizregula", "quizadvert", "quizrauxiliar", "quizrturismo"};
    // Lives outside the loop, so a screen name must be unique across all editions and not just
    // within one.
    std::set<std::string_view> seen;
    for (const Edition& e : editions()) {
        SCOPED_TRACE(e.name);
        // A missing screen is passed over here; whether it may be missing is settled by the other
        // tests.
        for (int c = 0; c < 5; ++c)
            if (auto name = e.screen(static_cast<ScreenColumn>(c))) {
                EXPECT_EQ(*name, std::string(stems[c]) + std::string(e.suffix));
            }
        // Exam and catalogue take the country word in place of the suffix, as in "testemexico",
        // and no edition may lack either.
        EXPECT_EQ(*e.screen(ScreenColumn::exam), "teste" + std::string(e.countryWord));
        EXPECT_EQ(*e.screen(ScreenColumn::catalogue), "significado" + std::string(e.countryWord));
        for (std::string_view s : e.screens)
            if (!s.empty()) {
                // Empty names are left out because several editions have gaps, which would
                // otherwise count as repeats.
                EXPECT_TRUE(seen.insert(s).second) << s << " appears twice";
            }
    }
}

// The router's quiz and exam screens are the ones the quiz table builds; the
// only route without a quiz is the USA tourist one.
TEST(EditionTable, QuizScreensAgreeWithTheQuizTable) {
    const std::pair<content::SignCategory, ScreenColumn> columns[] = {
        {content::SignCategory::regulatory, ScreenColumn::regulatoryQuiz},
        {content::SignCategory::warning, ScreenColumn::warningQuiz},
        {content::SignCategory::auxiliary, ScreenColumn::auxiliaryQuiz},
        {content::SignCategory::tourist, ScreenColumn::touristQuiz},
    };
    for (const Edition& e : editions()) {
        SCOPED_TRACE(e.name);
        for (auto [category, column] : columns) {
            // Null when the edition has no quiz of this category; the router's column must then be
            // empty as well, save for the USA tourist screen.
            const content::QuizVariant* v = content::findCategoryVariant(e.folder, category);
            auto name = e.screen(column);
            if (v) {
                ASSERT_TRUE(name);
                EXPECT_EQ(*name, v->quizScreen);
                EXPECT_EQ(v->lingua, e.code);
                // Going back from a quiz must lead to the category choice of the same edition.
                EXPECT_EQ(v->backScreen, *e.screen(ScreenColumn::categoryChoice));
            } else if (e.code == 3 && column == ScreenColumn::touristQuiz) {
                EXPECT_EQ(name, "quizrturismoen");
            } else {
                // The name is read only when the check fails, which is when there is one to print.
                EXPECT_FALSE(name) << *name;
            }
        }
        const content::QuizVariant* exam = content::findExamVariant(e.folder);
        ASSERT_NE(exam, nullptr);
        EXPECT_EQ(exam->quizScreen, *e.screen(ScreenColumn::exam));
    }
}

TEST(EditionTable, DeviceLanguages) {
    // 0 stands for "no edition". An unknown language falls back to the USA, but a known one
    // without an edition, such as French, does not. Plain Chinese leads to 7 while its simplified
    // and traditional variants lead nowhere. Codes 4 and 5 are reached by none of these languages.
    const std::pair<DeviceLanguage, int> cases[] = {
        {DeviceLanguage::portuguese, 1},
        {DeviceLanguage::spanish, 2},
        {DeviceLanguage::english, 3},
        {DeviceLanguage::unknown, 3},
        {DeviceLanguage::chinese, 7},
        {DeviceLanguage::arabic, 8},
        {DeviceLanguage::korean, 9},
        {DeviceLanguage::chineseSimplified, 0},
        {DeviceLanguage::chineseTraditional, 0},
        {DeviceLanguage::french, 0},
        {DeviceLanguage::other, 0},
    };
    for (auto [language, code] : cases) {
        SCOPED_TRACE(std::string(platform::languageName(language)));
        const Edition* e = editionForDeviceLanguage(language);
        EXPECT_EQ(e ? e->code : 0, code);
    }
}

}  // namespace
}  // namespace content
