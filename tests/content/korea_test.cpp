// The Korea edition: groups of four with a short last group in every bank,
// six junction names that start with a character other than a Hangul
// syllable (and must keep their exact code points), texts with no blank at
// an edge, captions that are the right answers without exception, and the
// exam's order (warning, regulatory, auxiliary).
#include "content/content_library.hpp"
#include "edition_data.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr const char* kFolder = "korea";
// The order in which the loops below visit the banks. It is not the exam's order, which starts
// with the warning bank.
constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary};

const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

using testdata::cellsOf;

using testdata::codePoints;

// The block of composed syllables. Single letters such as U+314F and U+3153 lie outside it, which
// is why the junction names need an exemption further down.
bool isHangulSyllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

TEST(KoreaContent, GridsTheBanksCallOutHoldTheirTextsInRowOrder) {
    // Each row gives the category, the question number, the sign and four texts: the right answer
    // first, then the wrong ones in their stored order. EE_8 shows the backward order, with the
    // texts of questions 7, 6 and 5 after its own. EE_27 shows the short last group, with 26, 25
    // and then the borrowed 23.
    testdata::expectGrids(kFolder, {
        {SignCategory::regulatory, 1, "EE_1", {"통행금지", "자동차 통행금지", "화물자동차 통행금지", "승합자동차 통행금지"}},
        {SignCategory::regulatory, 8, "EE_8",
         {"자전거 통행금지", "트랙터, 경운기 및 손수레 통행금지", "자동차, 이륜자동차 및 원동기장치자전거 통행금지",
          "이륜자동차 및 원동기장치자전거 통행금지"}},
        {SignCategory::regulatory, 27, "EE_27", {"위험물적재차량 통행금지", "보행자 보행금지", "양보", "서행"}},
        {SignCategory::warning, 1, "DD_1", {"十자형교차로", "T자형교차로", "Y자형교차로", "ㅏ자형교차로"}},
        {SignCategory::warning, 5, "DD_5", {"ㅓ자형교차로", "우선교차로", "우합류도로", "좌합류도로"}},
        {SignCategory::warning, 15, "DD_15", {"2방향통행", "좌우로이중굽은도로", "우좌로이중굽은도로", "오르막경사"}},
        {SignCategory::warning, 39, "DD_39", {"위험", "야생동물보호", "터널", "횡풍"}},
        {SignCategory::auxiliary, 1, "FF_1", {"자동차전용도로", "자전거전용도로", "자전거 및 보행자 겸용도로", "회전교차로"}},
        {SignCategory::auxiliary, 29, "FF_29", {"다인승차량전용차로", "통행우선", "비보호좌회전", "일방통행"}},
        {SignCategory::auxiliary, 30, "FF_30", {"통행우선", "다인승차량전용차로", "비보호좌회전", "일방통행"}},
    });
}

// In a group of four a member's wrong answers are the others' right answers,
// nearest before it back to the first, then nearest after it on to the last.
// The short last group of each bank borrows its third wrong answer (the
// auxiliary pair its last two) from the group before.
TEST(KoreaContent, WrongAnswersFollowTheGroupsAndTheShortLastGroup) {
    struct Bank {
        SignCategory category;
        // Full groups only. The bank's size is four times this plus the tail: 6 * 4 + 3 = 27, 9 *
        // 4 + 3 = 39 and 7 * 4 + 2 = 30.
        int groupsOfFour;
        // Question number to the three questions whose right answers it borrows. They are listed
        // and not computed because the place differs: the regulatory tail takes 23, the third of
        // its group, while the warning tail takes 36, the last of its group.
        std::map<int, std::array<int, 3>> tail;
    } banks[] = {
        {SignCategory::regulatory, 6, {{25, {26, 27, 23}}, {26, {25, 27, 23}}, {27, {26, 25, 23}}}},
        {SignCategory::warning, 9, {{37, {38, 39, 36}}, {38, {37, 39, 36}}, {39, {38, 37, 36}}}},
        {SignCategory::auxiliary, 7, {{29, {30, 27, 26}}, {30, {29, 27, 26}}}},
    };
    for (const Bank& b : banks) {
        const QuestionBank& bank = bankOf(b.category);
        // Stops the test on a wrong size, since the numbers worked out below would otherwise point
        // past the end of the bank.
        ASSERT_EQ(bank.size(), b.groupsOfFour * 4 + static_cast<int>(b.tail.size()));
        for (int n = 1; n <= bank.size(); ++n) {
            std::vector<int> from;
            if (auto t = b.tail.find(n); t != b.tail.end()) {
                from.assign(t->second.begin(), t->second.end());
            } else {
                // Integer division finds the first question of the group. For n = 7 it is 6 / 4 *
                // 4 + 1 = 5, so the loops give 6, 5 and then 8.
                int start = (n - 1) / 4 * 4 + 1;
                for (int k = n - 1; k >= start; --k) from.push_back(k);
                for (int k = n + 1; k < start + 4; ++k) from.push_back(k);
            }
            const Question& q = *bank.question(n);
            // Compares the bank with itself, so it proves the pattern but not the wording.
            for (int w = 0; w < 3; ++w) EXPECT_EQ(q.wrong[w], bank.question(from[w])->right) << q.sign << " wrong " << w + 1;
        }
    }
    // Borrowed texts, by name.
    EXPECT_EQ(bankOf(SignCategory::regulatory).question(23)->right, "서행");
    EXPECT_EQ(bankOf(SignCategory::warning).question(36)->right, "횡풍");
}

TEST(KoreaContent, EachQuestionOffersFourDistinctTextsAndEachRightAnswerIsOneSign) {
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        // Started afresh for each bank, because a right answer may return in another bank; the
        // exam test lists the four that do.
        std::set<std::string> rights;
        for (int n = 1; n <= bank.size(); ++n) {
            const Question& q = *bank.question(n);
            EXPECT_TRUE(rights.insert(q.right).second) << q.sign;
            // A set drops repeats, so a size of four means that no two answers of the question
            // read the same.
            std::set<std::string> four;
            for (const std::string* t : cellsOf(q)) four.insert(*t);
            EXPECT_EQ(four.size(), 4u) << q.sign;
            EXPECT_FALSE(q.authored) << q.sign;
        }
    }
    const QuestionBank& regulatory = bankOf(SignCategory::regulatory);
    std::vector<int> slowDownWrong;
    for (int n = 1; n <= regulatory.size(); ++n)
        for (const std::string& w : regulatory.question(n)->wrong)
            if (w == "서행") slowDownWrong.push_back(n);
    // Question 23 has this text as its right answer. It is therefore wrong in the rest of its
    // group, 21, 22 and 24, and in the tail 25 to 27 that borrows from it.
    EXPECT_EQ(slowDownWrong, (std::vector<int>{21, 22, 24, 25, 26, 27}));
}

// Hangul syllables and single blanks only, save the listed marks; the six
// junction and two-way names start with their own code points, written here
// as escapes so that a normalised file cannot pass by looking alike.
TEST(KoreaContent, TextsKeepTheirExactCodePointsAndNoBlankAtAnEdge) {
    // Question number to the first character of its right answer. Each number must keep its own
    // character, so two of them changing places would fail.
    const std::map<int, char32_t> warningLeads = {{1, U'\u5341'}, {2, U'T'},      {3, U'Y'},
                                                  {4, U'\u314F'}, {5, U'\u3153'}, {15, U'2'}};
    // The same characters without their numbers. A wrong answer shows another question's text, so
    // any cell of the warning bank may start with any of them.
    std::set<char32_t> leads;
    for (const auto& entry : warningLeads) leads.insert(entry.second);
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n)
            for (const std::string* t : cellsOf(*bank.question(n))) {
                // Must stop the test here, because front() and back() below are undefined on an
                // empty string.
                ASSERT_FALSE(t->empty()) << bank.question(n)->sign;
                EXPECT_NE(t->front(), ' ') << *t;
                EXPECT_NE(t->back(), ' ') << *t;
                // Searching bytes is sound in UTF-8, where a blank's byte never occurs inside a
                // longer character.
                EXPECT_EQ(t->find("  "), std::string::npos) << *t;
                std::vector<char32_t> cps = codePoints(*t);
                for (size_t i = 0; i < cps.size(); ++i) {
                    char32_t c = cps[i];
                    // The exemption covers the first character only and the warning bank only; a T
                    // or a 2 later in a text still fails.
                    bool lead = category == SignCategory::warning && i == 0 && leads.count(c);
                    // A comma counts only when a blank follows it. The bound is tested first, so a
                    // comma at the end of a text is refused without reading past it.
                    bool comma = category == SignCategory::regulatory && c == U',' && i + 1 < cps.size() && cps[i + 1] == U' ';
                    EXPECT_TRUE(isHangulSyllable(c) || c == U' ' || lead || comma)
                        << bank.question(n)->sign << ": U+" << std::hex << static_cast<unsigned>(c);
                }
            }
    }
    const QuestionBank& warning = bankOf(SignCategory::warning);
    for (int n = 1; n <= warning.size(); ++n) {
        // The loop above lets any of the leads start any warning text. This one ties each lead to
        // its own question and demands a syllable at the start of all others.
        char32_t first = codePoints(warning.question(n)->right).front();
        auto lead = warningLeads.find(n);
        if (lead != warningLeads.end()) {
            EXPECT_EQ(first, lead->second) << n;
        } else {
            EXPECT_TRUE(isHangulSyllable(first)) << n;
        }
    }
    // Three junction names in full, since their first characters have close lookalikes and the
    // rest must stay composed syllables.
    EXPECT_EQ(warning.question(1)->right, "\u5341\uC790\uD615\uAD50\uCC28\uB85C");
    EXPECT_EQ(warning.question(4)->right, "\u314F\uC790\uD615\uAD50\uCC28\uB85C");
    EXPECT_EQ(warning.question(5)->right, "\u3153\uC790\uD615\uAD50\uCC28\uB85C");
}

// Which right answers hold a blank or a comma, and how many blanks.
TEST(KoreaContent, BlanksAndCommasSitInTheListedTextsOnly) {
    // The lists are complete, not samples. Question 6 of the regulatory bank has five words, so
    // four blanks, and one comma.
    struct Bank {
        SignCategory category;
        std::map<int, int> blanks;  // question -> blanks in its right answer
        std::vector<int> commas;
    } banks[] = {
        {SignCategory::regulatory,
         {{2, 1}, {3, 1}, {4, 1}, {5, 3}, {6, 4}, {7, 4}, {8, 1}, {26, 1}, {27, 1}}, {6, 7}},
        {SignCategory::warning, {{18, 1}, {23, 1}, {24, 1}}, {}},
        {SignCategory::auxiliary, {{3, 3}, {8, 2}, {9, 2}, {15, 1}, {17, 3}}, {}},
    };
    for (const Bank& b : banks) {
        const QuestionBank& bank = bankOf(b.category);
        std::map<int, int> blanks;
        std::vector<int> commas;
        for (int n = 1; n <= bank.size(); ++n) {
            const std::string& t = bank.question(n)->right;
            int count = 0;
            for (char c : t) count += c == ' ';
            // A text without blanks gets no entry, so comparing the maps also proves that no
            // unlisted text has one.
            if (count) blanks[n] = count;
            if (t.find(',') != std::string::npos) commas.push_back(n);
        }
        EXPECT_EQ(blanks, b.blanks) << categoryFile(b.category);
        EXPECT_EQ(commas, b.commas) << categoryFile(b.category);
    }
}

TEST(KoreaContent, CaptionsAreTheRightAnswersWithoutException) {
    // Sign to its question. The pointers lead into the banks and own nothing.
    std::map<std::string, const Question*> bySign;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) bySign[bank.question(n)->sign] = bank.question(n);
    }
    // 27 + 39 + 30 questions. A sign used twice would share one entry and lower the count.
    ASSERT_EQ(bySign.size(), 96u);
    for (const CatalogueEntry& e : catalogue()) {
        EXPECT_EQ(e.op, e.sign);
        // Comes before the lookup with [], which would add a null pointer for an unknown sign and
        // then read through it.
        ASSERT_TRUE(bySign.count(e.sign)) << e.op;
        EXPECT_EQ(e.caption, bySign[e.sign]->right) << e.op;
    }
    // Written out because the loop above would also pass if the caption and the answer shared the
    // same slip.
    const std::map<std::string, std::string> examples = {
        {"DD_1", "\u5341자형교차로"},
        {"DD_13", "우좌로이중굽은도로"},
        {"DD_39", "위험"},
        {"EE_6", "자동차, 이륜자동차 및 원동기장치자전거 통행금지"},
        {"EE_7", "트랙터, 경운기 및 손수레 통행금지"},
        {"EE_15", "주정차금지"},
        {"EE_16", "주차금지"},
        {"FF_3", "자전거 및 보행자 겸용도로"},
        {"FF_15", "진행방향별 통행구분"},
        {"FF_30", "통행우선"},
    };
    for (const auto& [op, caption] : examples) {
        // The op alone finds the entry, without naming the edition.
        const CatalogueEntry* e = ContentLibrary::embedded().entryByOp(op);
        ASSERT_NE(e, nullptr) << op;
        EXPECT_EQ(e->caption, caption) << op;
    }
}

TEST(KoreaContent, CatalogueGroupsStandOnTheirCategoryPanelsInNumberOrder) {
    // Sign prefix, number of entries and panel. The counts equal the sizes of the three banks.
    testdata::expectCatalogueGroups(kFolder, {{"DD_", 39, "advertencia"}, {"EE_", 27, "regulamentacao"}, {"FF_", 30, "auxiliar"}});
}

TEST(KoreaContent, ExamJoinsWarningThenRegulatoryThenAuxiliary) {
    // Exam number, category, number within the bank and sign, at both ends of each part.
    // Regulatory numbers are shifted by 39, so 27 becomes 66, and auxiliary ones by 66, so 30
    // becomes 96.
    testdata::expectExamBorders(kFolder, {
        {1, SignCategory::warning, 1, "DD_1"},     {39, SignCategory::warning, 39, "DD_39"},
        {40, SignCategory::regulatory, 1, "EE_1"}, {66, SignCategory::regulatory, 27, "EE_27"},
        {67, SignCategory::auxiliary, 1, "FF_1"},  {96, SignCategory::auxiliary, 30, "FF_30"},
    });
    EXPECT_EQ(exam().question(39)->right, "위험");
    EXPECT_EQ(exam().question(40)->right, "통행금지");
    EXPECT_EQ(exam().question(96)->right, "통행우선");
    // A number past the end gives null, not a wrapped or clamped question.
    EXPECT_EQ(exam().question(97), nullptr);

    // Four signs named in both the warning and the auxiliary banks: one text,
    // two pictures, and otherwise no text repeats.
    const std::map<std::string, std::vector<std::string>> shared = {
        {"회전교차로", {"DD_9", "FF_4"}},
        {"양측방통행", {"DD_22", "FF_12"}},
        {"횡단보도", {"DD_31", "FF_22"}},
        {"어린이보호", {"DD_32", "FF_24"}},
    };
    // Signs are added in exam order, so for a shared text the warning sign comes before the
    // auxiliary one, as in the list above.
    std::map<std::string, std::vector<std::string>> signsOf;
    std::set<std::string> texts;
    for (int n = 1; n <= exam().size(); ++n) {
        const Question& q = *exam().question(n);
        signsOf[q.right].push_back(q.sign);
        for (const std::string* t : cellsOf(q)) texts.insert(*t);
    }
    // Checks one direction, that a repeated text is listed. The loop after it checks the other,
    // that a listed text has exactly these signs.
    for (const auto& [text, signs] : signsOf)
        if (signs.size() > 1) {
            EXPECT_TRUE(shared.count(text)) << text;
        }
    for (const auto& [text, signs] : shared) EXPECT_EQ(signsOf[text], signs) << text;
    // 96 right answers less the 4 shared ones. The wrong answers add nothing, since each is
    // another question's right answer.
    EXPECT_EQ(texts.size(), 92u);
}

}  // namespace
}  // namespace content
