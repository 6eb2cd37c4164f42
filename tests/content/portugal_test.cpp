// The Portugal edition: keys that skip sign numbers, operation names without
// an underscore, captions equal to the right answers, and the exam's order.
#include "content/content_library.hpp"
#include "edition_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace content {
namespace {

// Checks the stored Portugal question banks, exam and catalogue against literal rows and against
// each other. The small accessors fetch content by folder name, and the tests compare it with
// expected tables or cross-check texts between questions. Question numbers run from 1 without gaps
// while sign keys jump, so the tables state both. Numbers are local to a bank or exam-wide,
// depending on the accessor used: the exam joins 45 warning, 11 auxiliary, 40 regulatory and 11
// tourist questions, which makes regulatory 5 exam question 61. The tests only read the content,
// so their order does not matter.
constexpr const char* kFolder = "portugal";

const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

// The set drops repeats, so comparing its size with the number of questions shows how many right
// answers are shared. The loop starts at 1 because question numbers do, and stays within size()
// because the result of question(n) is dereferenced unchecked.
std::set<std::string> rightAnswers(const QuestionBank& bank) {
    std::set<std::string> out;
    for (int n = 1; n <= bank.size(); ++n) out.insert(bank.question(n)->right);
    return out;
}

// Right answer of regulatory question 5 that warning questions 1 to 5 borrow as their third wrong
// answer.
const std::string kCedencia = "Cedência de passagem nos estreitamentos da faixa de rodagem";
// Offered as a wrong answer by tourist questions 1 to 3, yet neither a right answer nor a
// catalogue caption in this edition.
const std::string kRadio = "Estação de radiodifusão";

TEST(PortugalContent, FirstQuestionOfEachBankHoldsItsGridExactly) {
    struct Case {
        SignCategory category;
        const char* sign;
        const char* right;
        // The order counts: each wrong answer is compared with the one at the same index, so the
        // same three texts in another order fail.
        std::array<const char*, 3> wrong;
    } cases[] = {
        {SignCategory::warning, "P_1", "Cruzamento com via sem prioridade",
         {"Entroncamento com via a direita sem prioridade", "Entroncamento com via a esquerda sem prioridade",
          "Cedência de passagem nos estreitamentos da faixa de rodagem"}},
        {SignCategory::regulatory, "B_1", "Cedência de passagem",
         {"Paragem obrigatória no cruzamento ou entroncamento", "Via com prioridade", "Fim de via com prioridade"}},
        {SignCategory::auxiliary, "C_1", "Sentido obrigatório",
         {"Obrigação de contornar a placa ou obstáculo", "Rotunda", "Sentidos obrigatórios possíveis"}},
        {SignCategory::tourist, "D_1", "Auto-estrada",
         {"Estação de radiodifusão", "Via reservada a automóveis e motociclos", "Escapatória"}},
    };
    for (const Case& c : cases) {
        const Question* q = bankOf(c.category).question(1);
        // ASSERT leaves the test here, since the lines below dereference q. The EXPECT checks
        // after it carry on, so one run reports all differing texts of a row.
        ASSERT_NE(q, nullptr) << c.sign;
        EXPECT_EQ(q->sign, c.sign);
        EXPECT_EQ(q->right, c.right) << c.sign;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(q->wrong[i], c.wrong[i]) << c.sign << " row " << i + 1;
    }
}

// The banks skip sign numbers, so question and sign numbers part.
TEST(PortugalContent, QuestionsShowTheirOwnSignNumbers) {
    struct Case {
        SignCategory category;
        int n;
        const char* sign;
        const char* right;  // nullptr: only the key is called out
    } cases[] = {
        {SignCategory::warning, 13, "P_13", "Local de passagem de nível sem guarda"},
        {SignCategory::warning, 14, "P_14", "Local de passagem de nível sem guarda com duas ou mais vias"},
        {SignCategory::warning, 45, "P_45", "Outros perigos"},
        {SignCategory::regulatory, 39, "B_39", "Estacionamento proibido"},
        {SignCategory::regulatory, 40, "B_45", "Proibição de sinais sonoros"},
        {SignCategory::auxiliary, 5, "C_7", "Via obrigatória para automóveis de mercadorias"},
        {SignCategory::auxiliary, 7, "C_10", "Pista obrigatória para cavaleiros"},
        {SignCategory::auxiliary, 11, "C_14", "Obrigação de utilizar as luzes de cruzamento (médios) acesas"},
        {SignCategory::tourist, 2, "D_3", "Fim de auto-estrada"},
        {SignCategory::tourist, 7, "D_10", "Passagem desnivelada para peões"},
        {SignCategory::tourist, 9, "D_12", "Escapatória"},
        {SignCategory::tourist, 11, "D_14",
         "Paragem de veículos de transporte colectivo de passageiros que transitem sobre carris"},
    };
    for (const Case& c : cases) {
        const Question* q = bankOf(c.category).question(c.n);
        ASSERT_NE(q, nullptr) << c.sign;
        EXPECT_EQ(q->sign, c.sign) << c.n;
        EXPECT_EQ(q->right, c.right) << c.sign;
    }
}

TEST(PortugalContent, UnusedSignNumbersAppearNowhere) {
    // One set takes the keys of both exam and catalogue, so a skipped number is caught in
    // whichever of them it turns up.
    std::set<std::string> used;
    for (int n = 1; n <= exam().size(); ++n) used.insert(exam().question(n)->sign);
    for (const CatalogueEntry& e : catalogue()) used.insert(e.sign);
    for (const char* key : {"C_5", "C_6", "C_9", "D_2", "D_4", "D_9", "B_40", "B_41", "B_42", "B_43", "B_44"})
        EXPECT_FALSE(used.contains(key)) << key;
    // The exam has 45 + 11 + 40 + 11 = 107 questions. With no key repeated among them, the total
    // also shows that the catalogue brings in no key the exam lacks.
    EXPECT_EQ(used.size(), 107u);
}

// Accents and spellings the sign names keep as received.
TEST(PortugalContent, WarningTextsKeepTheirSpelling) {
    const QuestionBank& w = bankOf(SignCategory::warning);
    struct Case {
        int n;
        const char* right;
    } cases[] = {
        {2, "Entroncamento com via a direita sem prioridade"}, {3, "Entroncamento com via a esquerda sem prioridade"},
        {10, "Intersecção com via onde circulam veículos sobre carris"},
        {16, "Curva à direita"},
        {19, "Curva à esquerda e contracurva"},
        {26, "Passagem estreita a direita"},
        {27, "Passagem estreita a esquerda"},
        {38, "Projecção de gravilha"},
    };
    for (const Case& c : cases) EXPECT_EQ(w.question(c.n)->right, c.right) << c.n;
}

TEST(PortugalContent, NoTextHasOuterOrDoubleBlanks) {
    for (int n = 1; n <= exam().size(); ++n) {
        const Question* q = exam().question(n);
        // Right answer and wrong answers are checked alike, because all four are choices of the
        // same question.
        std::vector<std::string> texts = {q->right, q->wrong[0], q->wrong[1], q->wrong[2]};
        for (const std::string& t : texts) {
            // Must come before front() and back(), which are undefined on an empty string.
            ASSERT_FALSE(t.empty()) << q->sign;
            EXPECT_NE(t.front(), ' ') << q->sign << ": \"" << t << "\"";
            EXPECT_NE(t.back(), ' ') << q->sign << ": \"" << t << "\"";
            // Searching for two blanks also finds longer runs, since three blanks contain two.
            EXPECT_EQ(t.find("  "), std::string::npos) << q->sign << ": \"" << t << "\"";
        }
        // A set of the four texts has fewer than four members as soon as two are equal, so this
        // catches a wrong answer that repeats the right one as well as two equal wrong answers.
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), 4u) << q->sign << " repeats a text";
    }
}

TEST(PortugalContent, WarningShareRightAnswersInTwoPairs) {
    const QuestionBank& w = bankOf(SignCategory::warning);
    // Questions 2 and 4 share a right answer and so do 3 and 5. Questions 3 and 5 also list their
    // wrong answers in the same order, while 2 and 4 have the first two swapped.
    EXPECT_EQ(w.question(2)->right, w.question(4)->right);
    EXPECT_EQ(w.question(3)->right, w.question(5)->right);
    EXPECT_EQ(w.question(3)->wrong, w.question(5)->wrong);
    EXPECT_EQ(w.question(2)->wrong[0], w.question(4)->wrong[1]);
    EXPECT_EQ(w.question(2)->wrong[1], w.question(4)->wrong[0]);
    // 45 questions less one repeat for each of the two pairs leaves 43 texts, so no further right
    // answer is shared.
    EXPECT_EQ(rightAnswers(w).size(), 43u);
}

// Wrong answers borrow the right answers of other questions; only the
// regulatory caption of B_5 comes from outside the warning bank.
TEST(PortugalContent, WarningWrongAnswersAreRightAnswersOfOtherQuestions) {
    const QuestionBank& w = bankOf(SignCategory::warning);
    // Maps a right answer to all questions that hold it. A set is needed because of the shared
    // pairs: the text of question 2 maps to 2 and 4.
    std::map<std::string, std::set<int>> holders;
    for (int n = 1; n <= 45; ++n) holders[w.question(n)->right].insert(n);
    for (int n = 1; n <= 45; ++n) {
        const Question* q = w.question(n);
        for (size_t i = 0; i < 3; ++i) {
            // The third wrong answer of questions 1 to 5 is the regulatory text, which has no
            // entry in holders, so it is compared directly and the lookup is skipped.
            if (n <= 5 && i == 2) {
                EXPECT_EQ(q->wrong[i], kCedencia) << n;
                continue;
            }
            auto it = holders.find(q->wrong[i]);
            ASSERT_NE(it, holders.end()) << n << " row " << i + 1 << ": " << q->wrong[i];
            // Finding the text is not enough: if n is among its holders, the question would show
            // its right answer twice. For question 4 this rules out the text of question 2 too, as
            // both hold it.
            EXPECT_FALSE(it->second.contains(n)) << n << " offers its own right answer";
        }
    }
    EXPECT_EQ(bankOf(SignCategory::regulatory).question(5)->right, kCedencia);
}

// Rows whose wrong answers the sign list fixes by question number.
TEST(PortugalContent, WarningWrongAnswersFollowTheirRelatedSigns) {
    const QuestionBank& w = bankOf(SignCategory::warning);
    struct Case {
        int n;
        // Question numbers whose right answers fill the three wrong answers, in order. For {6, {7,
        // 35, 28}}, the first wrong answer of question 6 is the right answer of 7, the second that
        // of 35 and the third that of 28.
        std::array<int, 3> from;
    } cases[] = {{6, {7, 35, 28}},  {7, {6, 35, 28}},  {8, {6, 35, 28}},  {9, {44, 36, 37}},  {10, {45, 41, 42}},
                 {15, {30, 39, 44}}, {29, {38, 40, 37}}, {35, {11, 6, 15}}, {36, {9, 44, 39}}, {45, {43, 42, 41}}};
    for (const Case& c : cases)
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(w.question(c.n)->wrong[i], w.question(c.from[i])->right) << c.n << " row " << i + 1;
    // Runs of signs whose questions offer exactly the other three of the run.
    const std::pair<int, int> runs[] = {{16, 19}, {25, 28}, {37, 40}};
    for (auto [lo, hi] : runs) {
        for (int n = lo; n <= hi; ++n) {
            // Sets are compared because order within a run is free. In the run 16 to 19, question
            // 17 has to offer the right answers of 16, 18 and 19 in some order.
            std::set<std::string> expected, offered(w.question(n)->wrong.begin(), w.question(n)->wrong.end());
            for (int k = lo; k <= hi; ++k)
                if (k != n) expected.insert(w.question(k)->right);
            EXPECT_EQ(offered, expected) << n;
        }
    }
}

TEST(PortugalContent, OnlyWarningSixToFortyFourAreAuthored) {
    for (auto category :
         {SignCategory::warning, SignCategory::regulatory, SignCategory::auxiliary, SignCategory::tourist}) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            // Both parts are needed: question 6 of another bank must not be marked, nor warning 1
            // to 5 and 45. Equality with the flag checks marked and unmarked rows alike.
            bool expected = category == SignCategory::warning && n >= 6 && n <= 44;
            EXPECT_EQ(bank.question(n)->authored, expected) << categoryFile(category) << " " << n;
        }
    }
}

TEST(PortugalContent, RegulatoryGroupsShareOneSetOfFourTexts) {
    const QuestionBank& r = bankOf(SignCategory::regulatory);
    // The ranges are inclusive and cover 1 to 40 without overlap. Those shorter than four are
    // filled up with texts that are no right answer in the group: 5 to 6 take two, for instance
    // warning 8's right answer.
    const std::pair<int, int> groups[] = {{1, 4},   {5, 6},   {7, 10},  {11, 14}, {15, 18}, {19, 22},
                                          {23, 26}, {27, 30}, {31, 34}, {35, 37}, {38, 40}};
    for (auto [lo, hi] : groups) {
        auto texts = [&](int n) {
            const Question* q = r.question(n);
            return std::set<std::string>{q->right, q->wrong[0], q->wrong[1], q->wrong[2]};
        };
        // Comparing each question with the first of its group is enough, as equal to the same set
        // means equal to each other.
        for (int n = lo + 1; n <= hi; ++n) EXPECT_EQ(texts(n), texts(lo)) << n;
    }
    EXPECT_EQ(rightAnswers(r).size(), 40u);
}

// Texts offered as wrong answers that are no right answer anywhere in the edition.
TEST(PortugalContent, ExamOffersExactlyThreeTextsThatNameNoQuestion) {
    std::set<std::string> rights = rightAnswers(exam());
    // Text to the places that offer it, as exam question number and wrong answer number, the
    // latter counted from 1. The loops run upwards, so the places are already in the order that
    // the expected lists use.
    std::map<std::string, std::vector<std::pair<int, int>>> outside;
    for (int n = 1; n <= exam().size(); ++n)
        for (int i = 0; i < 3; ++i) {
            const std::string& w = exam().question(n)->wrong[i];
            if (!rights.contains(w)) outside[w].push_back({n, i + 1});
        }
    std::map<std::string, std::vector<std::pair<int, int>>> expected = {
        {"Proibição de ultrapassar para motociclos e ciclomotores", {{91, 3}, {92, 3}, {93, 3}}},
        {"Outras paragens obrigatórias", {{94, 3}, {95, 3}, {96, 3}}},
        {kRadio, {{97, 1}, {98, 1}, {99, 2}}},
    };
    EXPECT_EQ(outside, expected);
    for (const CatalogueEntry& e : catalogue()) EXPECT_NE(e.caption, kRadio) << e.op;
}

TEST(PortugalContent, TouristQuestionsTenAndElevenOfferEachOther) {
    const QuestionBank& t = bankOf(SignCategory::tourist);
    EXPECT_EQ(t.question(10)->wrong[2], t.question(11)->right);
    EXPECT_EQ(t.question(11)->wrong[0], t.question(10)->right);
    // One right answer is the beginning of the other, so the two choices differ only in the tail.
    // Comparing by prefix or cutting the longer text would make them look the same.
    EXPECT_TRUE(t.question(11)->right.starts_with(t.question(10)->right));
    EXPECT_NE(t.question(11)->right, t.question(10)->right);
}

TEST(PortugalContent, ExamJoinsWarningAuxiliaryRegulatoryTourist) {
    const EditionContent* e = ContentLibrary::embedded().edition(kFolder);
    ASSERT_NE(e, nullptr);
    std::vector<std::tuple<SignCategory, int, int>> ranges;
    for (const ExamRange& r : e->examRanges) ranges.emplace_back(r.bank, r.from, r.to);
    // Bank, first and last question, both inclusive, in exam order. Auxiliary comes before
    // regulatory here, unlike the order of the categories in most tables above.
    EXPECT_EQ(ranges, (std::vector<std::tuple<SignCategory, int, int>>{{SignCategory::warning, 1, 45},
                                                                        {SignCategory::auxiliary, 1, 11},
                                                                        {SignCategory::regulatory, 1, 40},
                                                                        {SignCategory::tourist, 1, 11}}));
    struct Case {
        int n;
        const char* sign;
        const char* right;
    } borders[] = {
        {1, "P_1", "Cruzamento com via sem prioridade"},
        {45, "P_45", "Outros perigos"},
        {46, "C_1", "Sentido obrigatório"},
        {50, "C_7", "Via obrigatória para automóveis de mercadorias"},
        {56, "C_14", "Obrigação de utilizar as luzes de cruzamento (médios) acesas"},
        {57, "B_1", "Cedência de passagem"},
        {61, "B_5", "Cedência de passagem nos estreitamentos da faixa de rodagem"},
        {95, "B_39", "Estacionamento proibido"},
        {96, "B_45", "Proibição de sinais sonoros"},
        {97, "D_1", "Auto-estrada"},
        {98, "D_3", "Fim de auto-estrada"},
        {107, "D_14", "Paragem de veículos de transporte colectivo de passageiros que transitem sobre carris"},
    };
    for (const Case& c : borders) {
        const Question* q = exam().question(c.n);
        ASSERT_NE(q, nullptr) << c.n;
        EXPECT_EQ(q->sign, c.sign) << c.n;
        EXPECT_EQ(q->right, c.right) << c.n;
    }
    // Wrong answers that cross categories inside the exam.
    EXPECT_EQ(exam().question(61)->wrong[1], exam().question(8)->right);
    EXPECT_EQ(exam().question(62)->wrong[2], exam().question(1)->right);
    // One past the last question gives null, which fixes the exam at 107 questions at most.
    EXPECT_EQ(exam().question(108), nullptr);
}

// Operation name = sign key without its underscore; caption = the right answer
// of the question with that key, with no exception; one panel per group.
TEST(PortugalContent, CatalogueCaptionsAreTheRightAnswers) {
    std::map<std::string, std::string> rightBySign;
    for (int n = 1; n <= exam().size(); ++n) rightBySign[exam().question(n)->sign] = exam().question(n)->right;
    const std::map<char, std::string> panelOf = {
        {'P', "advertencia"}, {'B', "regulamentacao"}, {'C', "auxiliar"}, {'D', "turismo"}};
    std::vector<char> groupOrder;
    for (const CatalogueEntry& e : catalogue()) {
        std::string op = e.sign;
        // Removes one character, so "P_13" becomes "P13". A key without an underscore would make
        // erase throw, since find returns npos.
        op.erase(op.find('_'), 1);
        EXPECT_EQ(e.op, op);
        // Checked first because operator[] below would insert an empty text for an unknown key and
        // hide the real cause.
        ASSERT_TRUE(rightBySign.contains(e.sign)) << e.op;
        EXPECT_EQ(e.caption, rightBySign[e.sign]) << e.op;
        EXPECT_EQ(e.panel, panelOf.at(e.sign[0])) << e.op;
        // A letter is added only when it differs from the one before, so a group split in two
        // would show up twice in the list.
        if (groupOrder.empty() || groupOrder.back() != e.op[0]) groupOrder.push_back(e.op[0]);
    }
    // The catalogue puts D before B, whereas the exam puts regulatory (B) before tourist (D).
    EXPECT_EQ(groupOrder, (std::vector<char>{'P', 'C', 'D', 'B'}));

    struct Case {
        const char* op;
        const char* sign;
        const char* caption;
    } cases[] = {
        {"P13", "P_13", "Local de passagem de nível sem guarda"},
        {"P14", "P_14", "Local de passagem de nível sem guarda com duas ou mais vias"},
        {"B1", "B_1", "Cedência de passagem"},
        {"B45", "B_45", "Proibição de sinais sonoros"},
        {"C4", "C_4", "Sentidos obrigatórios possíveis"},
        {"C10", "C_10", "Pista obrigatória para cavaleiros"},
        {"D7", "D_7", "Túnel"},
        {"D12", "D_12", "Escapatória"},
    };
    for (const Case& c : cases) {
        // The lookup takes no edition, so the operation name alone has to find the entry.
        // Portugal's "P13" and Spain's "P_13" differ by the underscore.
        const CatalogueEntry* e = ContentLibrary::embedded().entryByOp(c.op);
        ASSERT_NE(e, nullptr) << c.op;
        EXPECT_EQ(e->sign, c.sign);
        EXPECT_EQ(e->caption, c.caption);
    }
    // Two pairs of different pictures under one caption.
    const std::pair<const char*, const char*> shared[] = {{"P2", "P4"}, {"P3", "P5"}};
    for (auto [a, b] : shared) {
        const CatalogueEntry* ea = ContentLibrary::embedded().entryByOp(a);
        const CatalogueEntry* eb = ContentLibrary::embedded().entryByOp(b);
        ASSERT_TRUE(ea && eb);
        // Follows from the shared right answers of warning 2 and 4, and of 3 and 5. A caption
        // therefore does not identify an entry; the operation name or the sign key does.
        EXPECT_EQ(ea->caption, eb->caption);
        EXPECT_NE(ea->sign, eb->sign);
    }
}

}  // namespace
}  // namespace content
