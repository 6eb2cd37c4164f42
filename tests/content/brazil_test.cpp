// Brazil edition content: what is particular to its banks, exam and catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/content_library.hpp"

namespace content {
namespace {

constexpr const char* kBrazil = "brazil";

constexpr SignCategory kRegulatory = SignCategory::regulatory;
constexpr SignCategory kWarning = SignCategory::warning;
constexpr SignCategory kAuxiliary = SignCategory::auxiliary;
constexpr SignCategory kTourist = SignCategory::tourist;
constexpr SignCategory kCategories[] = {kRegulatory, kWarning, kAuxiliary, kTourist};

// Throws instead of returning null, so callers may use the reference at once; the test framework
// reports the exception as a failure of the running test.
const QuestionBank& bank(SignCategory category) {
    const QuestionBank* b = ContentLibrary::embedded().bank(kBrazil, category);
    if (!b) throw std::runtime_error("no Brazil " + std::string(categoryFile(category)) + " bank");
    return *b;
}

// Numbers run from 1, and the bank's null for a number it lacks becomes an exception naming the
// category and number.
const Question& question(SignCategory category, int n) {
    const Question* q = bank(category).question(n);
    if (!q) throw std::runtime_error("no Brazil " + std::string(categoryFile(category)) + " question " + std::to_string(n));
    return *q;
}

const std::vector<CatalogueEntry>& catalogue() {
    const auto* c = ContentLibrary::embedded().catalogue(kBrazil);
    if (!c) throw std::runtime_error("no Brazil catalogue");
    return *c;
}

const CatalogueEntry& entry(const std::string& op) {
    for (const CatalogueEntry& e : catalogue())
        if (e.op == op) return e;
    throw std::runtime_error("no Brazil catalogue entry " + op);
}

// Slot 0 is the right answer, 1 to 3 the wrong answers in grid order.
const std::string& text(const Question& q, int slot) { return slot == 0 ? q.right : q.wrong[slot - 1]; }
// Drops the order of the answers, so two questions compare equal when they offer the same texts
// with different right answers. A repeated text makes the set smaller than 4.
std::set<std::string> textSet(const Question& q) { return {q.right, q.wrong[0], q.wrong[1], q.wrong[2]}; }

size_t codePoints(const std::string& s) {
    size_t n = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a letter of several
    // bytes adds one: "água" has 5 bytes and gives 4.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Operation groups in catalogue order, each on its own panel and numbered
// like the questions of the bank that asks its signs.
struct Group {
    const char* prefix;
    SignCategory category;
    int count;
    const char* panel;
};
// The order matters: the tests walk the catalogue and these groups side by side. The counts add up
// to 51 + 69 + 16 + 25 = 161.
constexpr Group kGroups[] = {{"R_", kRegulatory, 51, "regulamentacao"},
                             {"A_", kWarning, 69, "advertencia"},
                             {"S_", kAuxiliary, 16, "auxiliar"},
                             {"T_", kTourist, 25, "turismo"}};

// A_20 is the one sign the quizzes never ask; its question number asks A_15 again.
TEST(BrazilContent, CatalogueGroupsFollowTheirBanks) {
    // Runs on across the groups while k restarts at 1, so A_1 is expected at index 51 and a
    // missing entry shifts those after it.
    size_t i = 0;
    for (const Group& g : kGroups) {
        for (int k = 1; k <= g.count; ++k, ++i) {
            ASSERT_LT(i, catalogue().size());
            const CatalogueEntry& e = catalogue()[i];
            std::string op = g.prefix + std::to_string(k);
            EXPECT_EQ(e.op, op) << i;
            EXPECT_EQ(e.panel, g.panel) << op;
            if (op == "A_20") {
                // A_20 has to show A_12: question 20's sign, A_15, already belongs to A_24, and
                // the check below allows a sign once.
                EXPECT_EQ(e.sign, "A_12");
            } else {
                EXPECT_EQ(e.sign, question(g.category, k).sign) << op;
            }
        }
    }
    // The loop alone would accept extra entries at the end; this requires exactly 161.
    EXPECT_EQ(i, catalogue().size());
    std::set<std::string> signs;
    for (const CatalogueEntry& e : catalogue()) EXPECT_TRUE(signs.insert(e.sign).second) << e.sign;
}

TEST(BrazilContent, CaptionsAreSignKeyDashRightAnswerSaveThreeExceptions) {
    // Maps an operation to its expected sign and caption. For R_32 the caption and the right
    // answer are held to different spellings, direta and direita, so neither can stand in for the
    // other.
    const std::map<std::string, std::pair<std::string, std::string>> exceptions = {
        {"R_32", {"R_25b", "R_25b - Vire à direta"}},
        {"A_20", {"A_12", "A_12 - Interseção em círculo"}},
        {"A_24", {"A_15", "A_15 - Parada obrigatória à frente"}},
    };
    // Counts the exceptions met, so an entry of the map whose operation never turns up in the
    // catalogue fails the final check.
    int seen = 0;
    size_t i = 0;
    for (const Group& g : kGroups) {
        for (int k = 1; k <= g.count; ++k, ++i) {
            const CatalogueEntry& e = catalogue().at(i);
            // rfind from position 0 tests only the start of the caption. With the separator
            // included, a caption for R_25b could not pass for a sign R_2.
            EXPECT_EQ(e.caption.rfind(e.sign + " - ", 0), 0u) << e.op << ": " << e.caption;
            EXPECT_EQ(e.caption.find("  "), std::string::npos) << e.op;
            EXPECT_NE(e.caption.back(), ' ') << e.op;
            if (auto it = exceptions.find(e.op); it != exceptions.end()) {
                EXPECT_EQ(e.sign, it->second.first);
                EXPECT_EQ(e.caption, it->second.second);
                ++seen;
                continue;
            }
            EXPECT_EQ(e.caption, e.sign + " - " + question(g.category, k).right) << e.op;
        }
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(question(kRegulatory, 32).right, "Vire à direita");
}

TEST(BrazilContent, TellingCatalogueRows) {
    // Operation number and sign key part ways where signs carry letters: R_4 shows R_4a and R_5
    // shows R_4b, so a sign can't be derived from its operation.
    struct Case {
        const char* op;
        const char* sign;
        const char* caption;
    } cases[] = {
        {"R_1", "R_1", "R_1 - Parada obrigatória"},
        {"R_4", "R_4a", "R_4a - Proibido virar à esquerda"},
        {"R_5", "R_4b", "R_4b - Probido virar à direita"},
        {"A_1", "A_1a", "A_1a - Curva acentuada a esquerda"},
        {"A_7", "A_4a", "A_4a - Curva acentuada em “S” a esquerda"},
        {"A_64", "A_43", "A_43 - Aeroporto"},
        {"S_11", "S_11", "S_11 - Aeroporto"},
        {"S_1", "S_1", "S_1 - Área de estacionamento"},
        {"T_1", "TNA_1", "TNA_1 - Montanhas, picos e áreas montanhosas"},
        {"T_5", "TNA_5", "TNA_5 - Cachoeiras e quedas d’água"},
    };
    for (const Case& c : cases) {
        const CatalogueEntry& e = entry(c.op);
        EXPECT_EQ(e.sign, c.sign) << c.op;
        EXPECT_EQ(e.caption, c.caption) << c.op;
    }
    // Only these operations are named like the picture they show.
    std::vector<std::string> same;
    for (const CatalogueEntry& e : catalogue())
        if (e.op == e.sign) same.push_back(e.op);
    // Built in catalogue order, regulatory before auxiliary, because the vectors are compared
    // element by element: 3 + 16 = 19 names.
    std::vector<std::string> expected = {"R_1", "R_2", "R_3"};
    for (int k = 1; k <= 16; ++k) expected.push_back("S_" + std::to_string(k));
    EXPECT_EQ(same, expected);
}

// Every text with a leading, trailing or doubled blank, and its blank-free
// twin where one exists; no other text of any bank has such a blank.
TEST(BrazilContent, BlanksAreKeptExactlyWhereTheyAre) {
    // Slot 3 is wrong[2]. Rows with blank set to true form the full list of five exceptions; the
    // others pin cells that hold such a text without the blank.
    struct Case {
        SignCategory category;
        int n;
        int slot;
        const char* text;
        bool blank;
    } cases[] = {
        {kRegulatory, 34, 3, "Cruzamento à esquerda ", true},
        {kRegulatory, 33, 1, "Cruzamento à esquerda", false},
        {kWarning, 62, 2, "Sentido duplo ", true},
        {kWarning, 63, 2, "Sentido duplo ", true},
        {kWarning, 61, 2, "Sentido duplo", false},
        {kAuxiliary, 10, 1, "Área com tribos indígenas ", true},
        {kAuxiliary, 11, 1, "Transporte sobre água ", true},
        {kAuxiliary, 6, 2, "Transporte sobre água", false},
        {kAuxiliary, 12, 0, "Transporte sobre água", false},
        {kAuxiliary, 13, 2, "Transporte sobre água", false},
    };
    std::set<std::tuple<SignCategory, int, int>> withBlank;
    for (const Case& c : cases) {
        EXPECT_EQ(text(question(c.category, c.n), c.slot), c.text) << categoryFile(c.category) << " " << c.n;
        if (c.blank) withBlank.insert({c.category, c.n, c.slot});
    }
    for (SignCategory category : kCategories) {
        for (int n = 1; n <= bank(category).size(); ++n) {
            for (int slot = 0; slot < 4; ++slot) {
                const std::string& t = text(question(category, n), slot);
                // An empty text counts as odd too, and testing it first keeps front and back from
                // being called on an empty string.
                bool odd = t.empty() || t.front() == ' ' || t.back() == ' ' || t.find("  ") != std::string::npos;
                // Works both ways: an unlisted blank fails, and so does a listed text that lost
                // its blank.
                EXPECT_EQ(odd, withBlank.contains({category, n, slot}))
                    << categoryFile(category) << " " << n << " slot " << slot << ": \"" << t << "\"";
            }
        }
    }
}

TEST(BrazilContent, CapitalsQuotesAndApostrophesAsStored) {
    // The comparison is exact, so near twins must stay apart: auxiliary 13 has a capital R in
    // Rodoviário and auxiliary 12 a small one. The escapes stand for the curly apostrophe U+2019
    // and the curly quotes U+201C and U+201D; plain ASCII marks would fail.
    struct Case {
        SignCategory category;
        int n;
        int slot;
        const char* text;
    } cases[] = {
        {kAuxiliary, 6, 0, "Terminal Rodoviário"},
        {kAuxiliary, 13, 1, "Terminal Rodoviário"},
        {kAuxiliary, 14, 3, "Terminal Rodoviário"},
        {kAuxiliary, 12, 1, "Terminal rodoviário"},
        {kAuxiliary, 1, 0, "Área de estacionamento"},
        {kAuxiliary, 7, 2, "Área de Estacionamento"},
        {kAuxiliary, 3, 0, "Serviço Mecânico"},
        {kTourist, 8, 3, "Esportes Equestres"},
        {kTourist, 22, 0, "Esportes equestres"},
        {kTourist, 2, 3, "Quedas d\u2019água"},
        {kTourist, 5, 0, "Cachoeiras e quedas d\u2019água"},
        {kWarning, 1, 3, "Curva em \u201cS\u201d a esquerda"},
        {kWarning, 7, 0, "Curva acentuada em \u201cS\u201d a esquerda"},
        {kRegulatory, 12, 2, "Curva acentuada em \u201cS\u201d à direita"},
        {kRegulatory, 5, 0, "Probido virar à direita"},
        {kRegulatory, 4, 3, "Proibido virar à direita"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(question(c.category, c.n), c.slot), c.text) << categoryFile(c.category) << " " << c.n;
}

TEST(BrazilContent, SignKeysAtTheirNumbers) {
    struct Case {
        SignCategory category;
        int n;
        const char* sign;
    } cases[] = {
        {kRegulatory, 1, "R_1"},    {kRegulatory, 4, "R_4a"},  {kRegulatory, 10, "R_6c"},  {kRegulatory, 34, "R_25d"},
        {kRegulatory, 35, "R_26"},  {kRegulatory, 51, "R_40"}, {kWarning, 1, "A_1a"},      {kWarning, 19, "A_11b"},
        {kWarning, 20, "A_15"},     {kWarning, 21, "A_13a"},   {kWarning, 24, "A_15"},     {kWarning, 35, "A_21e"},
        {kWarning, 63, "A_42c"},    {kWarning, 69, "A_48"},    {kAuxiliary, 1, "S_1"},     {kAuxiliary, 16, "S_16"},
        {kTourist, 1, "TNA_1"},     {kTourist, 25, "TNA_25"},
    };
    for (const Case& c : cases) EXPECT_EQ(question(c.category, c.n).sign, c.sign) << categoryFile(c.category) << " " << c.n;

    // A_15 is asked twice, with right answers one letter apart; A_12 never.
    EXPECT_EQ(question(kWarning, 20).right, "Parada obrigatória a frente");
    // The one-letter difference matters: another test requires right answers within a bank to be
    // distinct, and this pair passes it only because a and à differ.
    EXPECT_EQ(question(kWarning, 24).right, "Parada obrigatória à frente");
    for (SignCategory category : kCategories) {
        // Starts afresh for each bank and counts from zero through operator[]. The warning bank
        // thus has 69 questions but 68 signs.
        std::map<std::string, int> uses;
        for (int n = 1; n <= bank(category).size(); ++n) ++uses[question(category, n).sign];
        for (const auto& [sign, count] : uses)
            EXPECT_EQ(count, sign == "A_15" ? 2 : 1) << sign;
        EXPECT_FALSE(uses.contains("A_12"));
    }
}

// What each bank is built to: the pairs that show the same four texts,
// how many wrong answers are another question's right answer, the longest text.
TEST(BrazilContent, BankFigures) {
    struct Case {
        SignCategory category;
        std::set<std::pair<int, int>> sameTexts;
        int wrongThatAreRight;  // -1: not stated
        size_t longest;         // 0: not stated
    } cases[] = {
        {kRegulatory, {{6, 7}, {8, 10}, {12, 13}, {38, 39}, {44, 45}, {46, 47}}, 49, 69},
        {kWarning, {{29, 30}, {54, 55}, {58, 59}}, 53, 72},
        {kAuxiliary, {{6, 13}}, -1, 0},
        {kTourist, {{3, 4}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(categoryFile(c.category));
        const int size = bank(c.category).size();
        std::set<std::string> rights;
        std::set<std::pair<int, int>> sameTexts;
        size_t longest = 0;
        for (int a = 1; a <= size; ++a) {
            const Question& q = question(c.category, a);
            EXPECT_EQ(textSet(q).size(), 4u) << "question " << a << " repeats a text";
            EXPECT_TRUE(rights.insert(q.right).second) << "right answer of " << a << " repeated";
            for (int slot = 0; slot < 4; ++slot) longest = std::max(longest, codePoints(text(q, slot)));
            // Starting at a + 1 gives each pair once, smaller number first, as in the expected {6,
            // 7}, and never compares a question with itself.
            for (int b = a + 1; b <= size; ++b)
                if (textSet(q) == textSet(question(c.category, b))) sameTexts.insert({a, b});
        }
        EXPECT_EQ(sameTexts, c.sameTexts);
        if (c.wrongThatAreRight >= 0) {
            int count = 0;
            // A second pass is needed because rights is complete only after the first. It counts
            // cells, not distinct texts: the regulatory figure is 49 of 51 * 3 = 153.
            for (int n = 1; n <= size; ++n)
                for (const std::string& w : question(c.category, n).wrong) count += rights.contains(w);
            EXPECT_EQ(count, c.wrongThatAreRight);
        }
        if (c.longest) {
            EXPECT_EQ(longest, c.longest);
        }
    }
    // Wrong answers the warning bank shares between neighbours.
    EXPECT_EQ(question(kWarning, 45).wrong, question(kWarning, 46).wrong);
    EXPECT_EQ(question(kWarning, 34).wrong[0], question(kWarning, 35).wrong[0]);
    EXPECT_EQ(question(kWarning, 34).wrong[2], question(kWarning, 35).wrong[2]);
}

TEST(BrazilContent, ExamJoinsWarningRegulatoryAuxiliaryTourist) {
    const EditionContent* e = ContentLibrary::embedded().edition(kBrazil);
    ASSERT_NE(e, nullptr);
    // Bank, first and last number, in exam order. The sizes 69, 51, 16 and 25 put the banks at
    // offsets 0, 69, 120 and 136.
    const std::vector<std::tuple<SignCategory, int, int>> expected = {
        {kWarning, 1, 69}, {kRegulatory, 1, 51}, {kAuxiliary, 1, 16}, {kTourist, 1, 25}};
    std::vector<std::tuple<SignCategory, int, int>> ranges;
    for (const ExamRange& r : e->examRanges) ranges.emplace_back(r.bank, r.from, r.to);
    EXPECT_EQ(ranges, expected);

    struct Case {
        // exam is the running number and n the number in the bank: 103 - 69 = 34 for the
        // regulatory question, 130 - 120 = 10 for the auxiliary one.
        int exam;
        SignCategory category;
        int n;
        const char* sign;
    } cases[] = {
        {1, kWarning, 1, "A_1a"},       {20, kWarning, 20, "A_15"},      {24, kWarning, 24, "A_15"},
        {69, kWarning, 69, "A_48"},     {70, kRegulatory, 1, "R_1"},     {103, kRegulatory, 34, "R_25d"},
        {120, kRegulatory, 51, "R_40"}, {121, kAuxiliary, 1, "S_1"},     {130, kAuxiliary, 10, "S_10"},
        {136, kAuxiliary, 16, "S_16"},  {137, kTourist, 1, "TNA_1"},     {161, kTourist, 25, "TNA_25"},
    };
    const QuestionBank* exam = ContentLibrary::embedded().exam(kBrazil);
    ASSERT_NE(exam, nullptr);
    for (const Case& c : cases) {
        const Question* q = exam->question(c.exam);
        ASSERT_NE(q, nullptr) << c.exam;
        // Compares addresses: the exam must refer to the bank's own question objects, so a copy
        // with equal texts fails.
        EXPECT_EQ(q, &question(c.category, c.n)) << c.exam;
        EXPECT_EQ(q->sign, c.sign) << c.exam;
    }
    // These two are regulatory 34 and auxiliary 11, whose trailing blank must also survive in the
    // exam.
    EXPECT_EQ(exam->question(103)->wrong[2], "Cruzamento à esquerda ");
    EXPECT_EQ(exam->question(131)->wrong[0], "Transporte sobre água ");
    std::set<std::string> signs;
    for (int n = 1; n <= exam->size(); ++n) signs.insert(exam->question(n)->sign);
    // 161 questions give 160 signs because A_15 is asked twice, and no sign is shared between
    // banks.
    EXPECT_EQ(signs.size(), 160u);
}

// Questions whose texts we wrote carry the mark; those received whole do not.
TEST(BrazilContent, AuthoredMarks) {
    // Single numbers stand in the list and the loop adds the run 14 to 28: 13 + 15 = 28 questions.
    std::vector<int> regulatory = {2, 3, 11, 35, 36, 37, 40, 41, 42, 43, 48, 49, 50};
    for (int n = 14; n <= 28; ++n) regulatory.push_back(n);
    // 10 single numbers and runs of 18, 9, 6 and 5 make 48.
    std::vector<int> warning = {21, 22, 23, 25, 26, 27, 28, 56, 57, 60};
    for (int n = 2; n <= 19; ++n) warning.push_back(n);
    for (int n = 36; n <= 44; ++n) warning.push_back(n);
    for (int n = 48; n <= 53; ++n) warning.push_back(n);
    for (int n = 64; n <= 68; ++n) warning.push_back(n);
    const std::map<SignCategory, std::set<int>> expected = {{kRegulatory, {regulatory.begin(), regulatory.end()}},
                                                            {kWarning, {warning.begin(), warning.end()}},
                                                            {kAuxiliary, {}},
                                                            {kTourist, {}}};
    for (const auto& [category, numbers] : expected) {
        std::set<int> marked;
        for (int n = 1; n <= bank(category).size(); ++n)
            if (question(category, n).authored) marked.insert(n);
        // An empty expected set demands that no question of that bank be marked.
        EXPECT_EQ(marked, numbers) << categoryFile(category);
    }
    // Checks the lists above rather than the content: a number entered twice merges in the set and
    // lowers the count.
    EXPECT_EQ(expected.at(kRegulatory).size(), 28u);
    EXPECT_EQ(expected.at(kWarning).size(), 48u);
}

}  // namespace
}  // namespace content
