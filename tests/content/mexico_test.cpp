// The Mexico edition: two banks built in groups of four with a few rows of
// their own, Spanish texts kept with their odd spellings and straight
// apostrophes, one text shared by two signs, and an exam that starts with the
// warning signs.
#include "content/content_library.hpp"
#include "edition_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

constexpr const char* kFolder = "mexico";

const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

// This order decides the order of signs collected across the banks below; the exam has the two the
// other way round.
constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning};

// Other rows of the group of four, earlier ones nearest first, then later ones.
std::vector<int> groupPattern(int n) {
    std::vector<int> rows;
    // Integer division finds the first row of the group. For n = 10 it is 1 + 9 / 4 * 4 = 9, which
    // gives the rows 9, 11 and 12.
    int start = 1 + (n - 1) / 4 * 4;
    for (int k = n - 1; k >= start; --k) rows.push_back(k);
    // The size of the bank is not known here, so in a short last group the rows run past its end:
    // 29 gives 30, 31 and 32 although the regulatory bank stops at 30. The caller has to replace
    // such rows before using them.
    for (int k = n + 1; k < start + 4; ++k) rows.push_back(k);
    return rows;
}

// Code points, not bytes.
size_t length(const std::string& text) {
    size_t n = 0;
    // In UTF-8 every byte of a character after the first has the top bits 10, so only the other
    // bytes are counted. "Revisión" takes 9 bytes and counts as 8.
    for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
    return n;
}

// The only text that is the right answer of two signs, one in each bank.
const std::string kDoble = "Doble circulación";

TEST(MexicoContent, EdgeQuestionsHoldTheirGridExactly) {
    // The right answer first, then the wrong ones in stored order. Besides both ends of each bank,
    // the rows take in warning questions 8, 32 and 36, which leave the usual pattern inside a full
    // group.
    testdata::expectGrids(kFolder, {
        {SignCategory::regulatory, 1, "I_1", {"Alto", "Ceda el passo", "Revisión", "Límite de velocidade"}},
        {SignCategory::regulatory, 30, "I_30",
         {"Solo vuelta a la derecha", "Solo vuelta a la izquierda", "Vuelta a la izquierda prohibida", "Vuelta a la derecha prohibida"}},
        {SignCategory::warning, 1, "J_1",
         {"Curva (izquierda)", "Curva (derecha)", "Curva inversa (izquierda)", "Curva inversa (derecha)"}},
        {SignCategory::warning, 42, "J_42",
         {"Curva en codo (derecha)", "Curva en codo (izquierda)", "Ramal próximo (izquierda)", "Ramal próximo (derecha)"}},
        {SignCategory::warning, 8, "J_8",
         {"Entronque en T (izquierda)", "Cruce de caminhos", "Camino sinuoso (derecha)", "Entronque en T (derecha)"}},
        {SignCategory::warning, 36, "J_36",
         {"Ramal próximo (izquierda)", "Unión en 'Y' (derecha)", "Unión en 'Y' (izquierda)", "Ramal próximo (derecha)"}},
        {SignCategory::warning, 32, "J_32", {"Vado", "Tractores", "Termina camino pavimentado", "Despeñamiento"}},
    });
}

TEST(MexicoContent, WrongAnswersFollowTheGroupsOfFourSaveTheListedRows) {
    struct Exception {
        SignCategory category;
        int n;
        // The questions that supply the three wrong answers, in order, in place of the whole
        // pattern.
        std::array<int, 3> rows;
    };
    // Regulatory 29 and 30 and warning 41 and 42 sit in a last group of two and must borrow from
    // the group before. The other three have a full group but differ from it: 8 takes 9 where the
    // pattern says 5, 36 takes 37 where it says 33, and 32 keeps its own group but in the order
    // 29, 31, 30.
    const Exception exceptions[] = {
        {SignCategory::regulatory, 29, {30, 26, 25}}, {SignCategory::regulatory, 30, {29, 26, 25}},
        {SignCategory::warning, 8, {7, 6, 9}},        {SignCategory::warning, 32, {29, 31, 30}},
        {SignCategory::warning, 36, {35, 34, 37}},    {SignCategory::warning, 41, {42, 36, 37}},
        {SignCategory::warning, 42, {41, 36, 37}},
    };
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            std::vector<int> rows = groupPattern(n);
            for (const Exception& e : exceptions)
                if (e.category == category && e.n == n) rows.assign(e.rows.begin(), e.rows.end());
            // Exactly three rows must be there, since the indexes 0 to 2 are read next.
            ASSERT_EQ(rows.size(), 3u) << categoryFile(category) << " " << n << " has no rule";
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(bank.question(n)->wrong[i], bank.question(rows[i])->right)
                    << categoryFile(category) << " " << n << " row " << i + 1;
        }
    }
}

TEST(MexicoContent, RightAnswersAreDistinctSaveOneTextOfTwoSigns) {
    // Kept across both banks, unlike the set of right answers below, which starts afresh for each
    // bank. So a repeat within a bank fails at once, and one between banks is judged at the end.
    std::map<std::string, std::vector<std::string>> signsOf;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        std::set<std::string> rights;
        for (int n = 1; n <= bank.size(); ++n) {
            const Question* q = bank.question(n);
            EXPECT_TRUE(rights.insert(q->right).second) << q->sign << " repeats " << q->right;
            // The set drops equal texts, so fewer than four means that the question offers the
            // same answer twice.
            EXPECT_EQ(std::set<std::string>({q->right, q->wrong[0], q->wrong[1], q->wrong[2]}).size(), 4u) << q->sign;
            signsOf[q->right].push_back(q->sign);
        }
    }
    for (const auto& [text, signs] : signsOf)
        EXPECT_EQ(signs.size(), text == kDoble ? 2u : 1u) << text;
    // The regulatory sign comes first because the banks are visited in the order of kCategories.
    EXPECT_EQ(signsOf[kDoble], (std::vector<std::string>{"I_7", "J_12"}));
}

// Spellings, accents and apostrophes as received; no blanks around texts.
TEST(MexicoContent, TextsKeepTheirSpellingAndStraightApostrophes) {
    // These odd spellings are the expected data; correcting one in the bank fails here.
    struct Case {
        SignCategory category;
        int n;
        const char* right;
    } cases[] = {
        {SignCategory::regulatory, 2, "Ceda el passo"},
        {SignCategory::regulatory, 4, "Límite de velocidade"},
        {SignCategory::regulatory, 6, "Mantega su derecha"},
        {SignCategory::regulatory, 15, "No passe"},
        {SignCategory::regulatory, 18, "Prohibido vehículos pesado"},
        {SignCategory::regulatory, 24, "Vuelta en 'U' prohibida"},
        {SignCategory::regulatory, 27, "Prohibida la parada de autobúses"},
        {SignCategory::warning, 7, "Cruce de caminhos"},
        {SignCategory::warning, 11, "Incorporación de trânsito"},
        {SignCategory::warning, 22, "Cruce de ferrocarríl"},
        {SignCategory::warning, 34, "Unión en 'Y' (izquierda)"},
        {SignCategory::warning, 35, "Unión en 'Y' (derecha)"},
    };
    for (const Case& c : cases) EXPECT_EQ(bankOf(c.category).question(c.n)->right, c.right) << c.n;

    std::set<std::string> withApostrophe, shortest;
    std::string longest;
    // Larger than the length of any text here, so the first text read replaces it.
    size_t shortestLength = 1000;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            const Question* q = bank.question(n);
            // The braces make copies of the four texts, which live until the inner loop ends.
            for (const std::string& t : {q->right, q->wrong[0], q->wrong[1], q->wrong[2]}) {
                // Ends the test before front() and back() are called on an empty string, which is
                // undefined.
                ASSERT_FALSE(t.empty()) << q->sign;
                EXPECT_NE(t.front(), ' ') << q->sign << ": \"" << t << "\"";
                EXPECT_NE(t.back(), ' ') << q->sign << ": \"" << t << "\"";
                EXPECT_EQ(t.find("  "), std::string::npos) << q->sign << ": \"" << t << "\"";
                // Typographic quotes and combining accents (decomposed letters) are slips.
                for (const char* bad : {"\"", "\u2018", "\u2019", "\u201c", "\u201d", "\u0301", "\u0303", "\u0302"})
                    EXPECT_EQ(t.find(bad), std::string::npos) << q->sign << ": \"" << t << "\"";
                if (t.find('\'') != std::string::npos) withApostrophe.insert(t);
                // Strictly longer, so of several texts of equal length the first one met is kept.
                if (length(t) > length(longest)) longest = t;
                // A new minimum throws away the texts gathered so far. The check after it then
                // adds this text too, as its length now equals the minimum.
                if (length(t) < shortestLength) {
                    shortest.clear();
                    shortestLength = length(t);
                }
                if (length(t) == shortestLength) shortest.insert(t);
            }
        }
    }
    // Tells exactly which texts hold an apostrophe, wrong answers included, so one that is lost or
    // added shows up here.
    EXPECT_EQ(withApostrophe, (std::set<std::string>{"Vuelta en 'U' prohibida", "Unión en 'Y' (izquierda)",
                                                     "Unión en 'Y' (derecha)"}));
    EXPECT_EQ(shortest, (std::set<std::string>{"Alto", "Vado"}));
    EXPECT_EQ(longest, "Prohibidas bicicletas, vehículos pesados y motocicletas");
    // Counted in code points; the accented letter makes the text 56 bytes long.
    EXPECT_EQ(length(longest), 55u);
}

TEST(MexicoContent, ExamJoinsWarningThenRegulatory) {
    // Warning questions keep their numbers in the exam and regulatory ones are shifted by 42, so 7
    // becomes 49, 24 becomes 66 and 30 becomes 72.
    testdata::expectExamBorders(kFolder, {
        {1, SignCategory::warning, 1, "J_1"},     {12, SignCategory::warning, 12, "J_12"},
        {42, SignCategory::warning, 42, "J_42"},  {43, SignCategory::regulatory, 1, "I_1"},
        {49, SignCategory::regulatory, 7, "I_7"}, {66, SignCategory::regulatory, 24, "I_24"},
        {72, SignCategory::regulatory, 30, "I_30"},
    });
    // Row numbers of the regulatory table keep their regulatory texts.
    EXPECT_EQ(exam().question(43)->wrong,
              (std::array<std::string, 3>{"Ceda el passo", "Revisión", "Límite de velocidade"}));
    // Both questions with the shared text stay in the exam; joining the banks does not merge them.
    EXPECT_EQ(exam().question(12)->right, kDoble);
    EXPECT_EQ(exam().question(49)->right, kDoble);
    EXPECT_EQ(exam().question(66)->right, "Vuelta en 'U' prohibida");
}

TEST(MexicoContent, CaptionsAreTheRightAnswersOnTwoPanels) {
    // Built by counting, since the catalogue runs by number and not by spelling, where I_10 would
    // come before I_2. The vectors are compared whole, so a missing, doubled or misplaced entry
    // fails.
    std::vector<std::string> expectedOps;
    for (int n = 1; n <= 30; ++n) expectedOps.push_back("I_" + std::to_string(n));
    for (int n = 1; n <= 42; ++n) expectedOps.push_back("J_" + std::to_string(n));
    std::vector<std::string> ops;
    std::set<std::string> captions;
    for (const CatalogueEntry& e : catalogue()) {
        ops.push_back(e.op);
        EXPECT_EQ(e.op, e.sign);
        // True when the sign starts with "I_". Any other sign is looked up in the warning bank,
        // and comparing the signs below catches one that belongs to neither.
        bool regulatory = e.sign.rfind("I_", 0) == 0;
        EXPECT_EQ(e.panel, regulatory ? "regulamentacao" : "advertencia") << e.op;
        const Question* q = bankOf(regulatory ? SignCategory::regulatory : SignCategory::warning)
                                .question(std::stoi(e.sign.substr(2)));
        // The number behind the prefix, 12 for "J_12", may lie outside the bank, and the lookup
        // then gives null.
        ASSERT_NE(q, nullptr) << e.op;
        EXPECT_EQ(q->sign, e.sign);
        EXPECT_EQ(e.caption, q->right) << e.op;
        captions.insert(e.caption);
    }
    EXPECT_EQ(ops, expectedOps);
    // 30 + 42 entries give 72 captions, less one for the text that two signs share.
    EXPECT_EQ(captions.size(), 71u);
}

TEST(MexicoContent, NoQuestionIsAuthored) {
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        // The loop goes on after a failure, so one run names every sign whose flag is set.
        for (int n = 1; n <= bank.size(); ++n) EXPECT_FALSE(bank.question(n)->authored) << bank.question(n)->sign;
    }
}

}  // namespace
}  // namespace content
