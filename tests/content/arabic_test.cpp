// The Arabic edition: groups of four with their few departures, blanks at the
// edges of texts that must survive untouched, three captions that are not the
// right answer, and the exam's order (warning, regulatory, auxiliary).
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

constexpr const char* kFolder = "arabic";

const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

using testdata::cellsOf;

using testdata::codePoints;

// The gap between the ranges leaves out U+0640, the stretching mark, and the upper limit leaves
// out the vowel signs that start at U+064B, so a text with either fails the letter test.
bool isArabicBaseLetter(char32_t c) { return (c >= 0x621 && c <= 0x63A) || (c >= 0x641 && c <= 0x64A); }

const std::string kSkiers = "احذر مسار التزلج يتقاطع مع الطريق , يجب الإنتباه";
const std::string kRiders = "احذر خيالة تتقاطع مع الطريق , يجب الإنتباه";
const std::string kGatedRailway = "احذر تقاطع سكة حديد مجهزة ببوابة";
const std::string kLeftOnly = "الى اليسار";

// Each row lists the right answer first, then the wrong ones in cell order: the second and third
// texts of AA_24 are what the next test reads as wrong[0] and wrong[1]. Both start with a blank
// that belongs to the expected text.
TEST(ArabicContent, GridsTheBanksCallOutHoldTheirTextsInRowOrder) {
    testdata::expectGrids(kFolder, {
        {SignCategory::regulatory, 1, "BB_1",
         {"الإنتباه, يجب اعطاء الأفضلية لبقية حركة المرور", "شاخصة الوقوف الأجباري",
          "الطريق الرئيسي . بقية حركة المرور يجب ان تمنح الأفضلية . يعاد تكرارها بعد ",
          "نهاية الطريق الرئيسي. قاعدة اليمين تسري بعد الشاخصة اذا لم يذكر شيء "}},
        {SignCategory::warning, 1, "AA_1",
         {"احذر منعطف الى اليسار", "احذر منعطف الى اليمين", "احذر منعطفات متتالية , المنعطف الأول الى اليسار",
          "احذر منعطفات متتالية , المنعطف الأول الى اليمين"}},
        {SignCategory::warning, 24, "AA_24",
         {"تحذير من الحيوانات", " احذر خيالة تتقاطع مع الطريق , يجب الإنتباه",
          " احذر مسار التزلج يتقاطع مع الطريق , يجب الإنتباه", "احذر الدراجات الهوائية و الموبيدات تتقاطع مع الطريق"}},
        {SignCategory::warning, 50, "AA_50",
         {"احذر تقاطع سكة حديد غير مجهز ببوابة", "تقاطع سكة حديد مجهزة ببوابة",
          "احذر تقاطع مع قطار الترام غير مجهز ببوابة", "احذر اخطار مختلفة . وجود شاخصة لتوضح نوع الخطر"}},
        {SignCategory::auxiliary, 16, "CC_16",
         {"طريق أو مسار منفصل , خاص لراكبي للمشاة و الدراجات الهوائية  و الموبيدات الصنفII م",
          "طريق أومسار مشترك , خاص لراكبي للمشاة و الدراجات الهوائية  و الموبيدات الصنفII", "طريق مخصص فقط للمشاة",
          "طريق الدراجات الهوائية والموبيدات الصنفII"}},
        {SignCategory::auxiliary, 20, "CC_20",
         {"نهاية حقل المخصص لحركة مرور عربات النقل العام أو الباص", "بداية الحقل المخصص لعربات النقل العام أو الباص",
          "مسار لعربات الطرق الوعرة والمتزلجين", "طريق مخصص لعبور الخيول و المشاة"}},
    });
}

// Groups of four: a member's wrong answers are the others' right answers,
// nearest before it back to the first, then nearest after it on to the last.
TEST(ArabicContent, WrongAnswersFollowTheGroupsExceptTheListedCells) {
    // Each start opens a run of four question numbers, so 6 stands for 6 to 9. The regulatory
    // starts go from 1 to 6, which leaves question 5 outside the groups; its right answer gets its
    // own check after the loop.
    struct Bank {
        SignCategory category;
        std::vector<int> groupStarts;
    } banks[] = {
        {SignCategory::regulatory, {1, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42}},
        {SignCategory::warning, {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49}},
        {SignCategory::auxiliary, {1, 5, 9, 13, 17}},
    };
    // Cells that depart from the group order, with the question whose right
    // answer they hold instead (0: no other question's right answer).
    const std::map<std::pair<int, int>, int> regulatoryDepartures = {
        {{5, 0}, 3}, {{5, 1}, 2}, {{5, 2}, 1}, {{45, 0}, 43}, {{45, 1}, 44}, {{45, 2}, 42}};
    // The value 0 asks only that the cell differ from the answer the group order would put there.
    // The exact texts of these three cells are checked at the end of the test.
    const std::map<std::pair<int, int>, int> warningDepartures = {{{24, 0}, 0}, {{24, 1}, 0}, {{50, 0}, 0}};
    for (const Bank& b : banks) {
        const QuestionBank& bank = bankOf(b.category);
        // The empty map makes the whole conditional yield a temporary copy. Binding it to a const
        // reference keeps that copy alive for the loop body, so the iterators from find stay
        // valid.
        const auto& departures = b.category == SignCategory::regulatory ? regulatoryDepartures
                                 : b.category == SignCategory::warning  ? warningDepartures
                                                                        : std::map<std::pair<int, int>, int>{};
        for (int start : b.groupStarts) {
            for (int p = 0; p < 4; ++p) {
                std::vector<int> others;
                // With start 21, question 23 (p = 2) gets 22, 21, 24 and question 24 (p = 3) gets
                // 23, 22, 21.
                for (int i = p - 1; i >= 0; --i) others.push_back(start + i);
                for (int i = p + 1; i < 4; ++i) others.push_back(start + i);
                const Question& q = *bank.question(start + p);
                for (int w = 0; w < 3; ++w) {
                    auto d = departures.find({start + p, w});
                    // This case must end the loop pass here: further down the 0 would be used as a
                    // question number, and numbering starts at 1.
                    if (d != departures.end() && d->second == 0) {
                        EXPECT_NE(q.wrong[w], bank.question(others[w])->right) << q.sign << " wrong " << w + 1;
                        continue;
                    }
                    // A listed cell takes its source from the table instead of others. Question 45
                    // would get 44, 43, 42 by order, but the table makes it 43, 44, 42.
                    int from = d != departures.end() ? d->second : others[w];
                    EXPECT_EQ(q.wrong[w], bank.question(from)->right) << q.sign << " wrong " << w + 1;
                }
            }
        }
    }
    const QuestionBank& regulatory = bankOf(SignCategory::regulatory);
    const std::string& lonely = regulatory.question(5)->right;
    for (int n = 1; n <= regulatory.size(); ++n)
        for (const std::string& w : regulatory.question(n)->wrong) EXPECT_NE(w, lonely) << "BB_" << n;

    const QuestionBank& warning = bankOf(SignCategory::warning);
    EXPECT_EQ(warning.question(24)->wrong[0], " " + kRiders);
    EXPECT_EQ(warning.question(24)->wrong[1], " " + kSkiers);
    EXPECT_EQ(warning.question(49)->right, kGatedRailway);
    // size() counts bytes, as substr does: four two-byte letters and a blank make 9 in UTF-8, so
    // the cut falls between characters and drops just the first word. Question 50 holds question
    // 49's right answer without it.
    EXPECT_EQ(warning.question(50)->wrong[0], kGatedRailway.substr(std::string("احذر ").size()));
}

TEST(ArabicContent, EachQuestionOffersFourDistinctTextsAndSignsHaveDistinctTexts) {
    for (SignCategory category : {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary}) {
        const QuestionBank& bank = bankOf(category);
        std::set<std::string> rights;
        for (int n = 1; n <= bank.size(); ++n) {
            const Question& q = *bank.question(n);
            EXPECT_TRUE(rights.insert(q.right).second) << q.sign;
            // A set merges equal texts, so a repeated one leaves fewer than four. The comparison
            // is exact: a single extra blank makes two texts distinct.
            std::set<std::string> four;
            for (const std::string* t : cellsOf(q)) four.insert(*t);
            EXPECT_EQ(four.size(), 4u) << q.sign;
        }
    }
    // The stored content gave these three signs one text; they must differ.
    const QuestionBank& warning = bankOf(SignCategory::warning);
    EXPECT_NE(warning.question(44)->right, warning.question(45)->right);
    EXPECT_NE(warning.question(44)->right, warning.question(46)->right);
    EXPECT_NE(warning.question(45)->right, warning.question(46)->right);
}

// Over the exam's 468 cells: which questions hold a blank at an edge or a
// doubled blank, and how many cells.
TEST(ArabicContent, BlanksAtTheEdgesAndDoubledBlanksSitWhereExpected) {
    // cells counts single texts, while examRanges holds exam numbers, both ends included. Take 52
    // off for a regulatory question and 97 for an auxiliary one: 53 to 65 is BB_1 to BB_13, and
    // 110 to 113 is CC_13 to CC_16.
    struct Feature {
        const char* name;
        bool (*has)(const std::string&);
        int cells;
        std::vector<std::pair<int, int>> examRanges;
    } features[] = {
        {"leading", [](const std::string& t) { return !t.empty() && t.front() == ' '; }, 2, {{24, 24}}},
        {"trailing", [](const std::string& t) { return !t.empty() && t.back() == ' '; }, 22, {{53, 65}, {78, 81}}},
        {"doubled", [](const std::string& t) { return t.find("  ") != std::string::npos; }, 20, {{62, 69}, {110, 113}}},
    };
    const QuestionBank& all = exam();
    ASSERT_EQ(all.size(), 117);
    for (const Feature& f : features) {
        std::set<int> expected;
        for (auto [from, to] : f.examRanges)
            for (int n = from; n <= to; ++n) expected.insert(n);
        std::set<int> found;
        int cells = 0;
        for (int n = 1; n <= all.size(); ++n)
            for (const std::string* t : cellsOf(*all.question(n)))
                if (f.has(*t)) {
                    ++cells;
                    found.insert(n);
                }
        // The 20 doubled cells come from five texts: the right answers of BB_13, BB_15 and BB_16
        // and two of the four shown by CC_13 to CC_16. Each stands in all four questions of its
        // group.
        EXPECT_EQ(cells, f.cells) << f.name;
        EXPECT_EQ(found, expected) << f.name;
    }
    for (int n = 1; n <= all.size(); ++n)
        for (const std::string* t : cellsOf(*all.question(n))) {
            size_t first = t->find("  ");
            if (first != std::string::npos) {
                // Searching from first + 1 lets matches overlap, so three blanks in a row also
                // count as two pairs and fail.
                EXPECT_EQ(t->find("  ", first + 1), std::string::npos) << n << ": more than one doubled blank";
            }
        }

    const QuestionBank& regulatory = bankOf(SignCategory::regulatory);
    std::vector<int> trailing, beforeTwoI, openParen;
    for (int n = 1; n <= regulatory.size(); ++n) {
        const std::string& t = regulatory.question(n)->right;
        if (t.back() == ' ') trailing.push_back(n);
        if (t.find("  II") != std::string::npos) beforeTwoI.push_back(n);
        if (t.find('(') != std::string::npos && t.find(')') == std::string::npos) openParen.push_back(n);
    }
    // Questions 3, 4, 8, 10 and 29 each spread their text over the four questions of their group,
    // which makes 20 of the 22 trailing cells. The other two are in question 5, outside the
    // groups.
    EXPECT_EQ(trailing, (std::vector<int>{3, 4, 5, 8, 10, 29}));
    EXPECT_EQ(beforeTwoI, (std::vector<int>{13, 15, 16}));
    EXPECT_EQ(openParen, (std::vector<int>{8, 10, 29}));
}

TEST(ArabicContent, TextsUseArabicBaseLettersAndAsciiMarksOnly) {
    struct Bank {
        SignCategory category;
        std::string ascii;
    } banks[] = {
        {SignCategory::regulatory, " ,.()0123456789I"},
        {SignCategory::warning, " ,.()"},
        {SignCategory::auxiliary, " ,I"},
    };
    for (const Bank& b : banks) {
        const QuestionBank& bank = bankOf(b.category);
        for (int n = 1; n <= bank.size(); ++n)
            for (const std::string* t : cellsOf(*bank.question(n)))
                for (char32_t c : codePoints(*t)) {
                    // The c < 0x80 test must come before the cast, which drops the high bits:
                    // U+0430 would become 0x30 and pass as the digit 0.
                    bool ok = isArabicBaseLetter(c) || (c < 0x80 && b.ascii.find(static_cast<char>(c)) != std::string::npos);
                    EXPECT_TRUE(ok) << bank.question(n)->sign << ": U+" << std::hex << static_cast<unsigned>(c);
                }
    }
    // Letters that look alike but are other code points.
    const QuestionBank& regulatory = bankOf(SignCategory::regulatory);
    // The range test above accepts look-alikes such as U+0649 and U+064A equally, so these letters
    // are pinned by position, counted from 0.
    EXPECT_EQ(codePoints(regulatory.question(16)->right).front(), U'\u0645');
    EXPECT_EQ(codePoints(regulatory.question(16)->right).at(2), U'\u062A');  // the stored "ممتوع"
    EXPECT_EQ(codePoints(bankOf(SignCategory::auxiliary).question(1)->right).at(2), U'\u0649');  // alef maksura
}

TEST(ArabicContent, CaptionsAreTheRightAnswersSaveThreeWithAnExtraBlank) {
    const std::map<std::string, std::string> exceptions = {
        {"AA_22", " " + kSkiers},
        {"AA_23", " " + kRiders},
        {"CC_1", kLeftOnly + " "},
    };
    std::map<std::string, const Question*> bySign;
    for (SignCategory category : {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary}) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) bySign[bank.question(n)->sign] = bank.question(n);
    }
    for (const CatalogueEntry& e : catalogue()) {
        EXPECT_EQ(e.op, e.sign);
        // Must stop the test on an unknown sign: bySign[e.sign] below could insert a null pointer
        // and then read through it.
        ASSERT_TRUE(bySign.count(e.sign)) << e.op;
        auto x = exceptions.find(e.op);
        EXPECT_EQ(e.caption, x != exceptions.end() ? x->second : bySign[e.sign]->right) << e.op;
    }
    // The two warning captions are the very texts of question 24's first wrong answers.
    const Question& q24 = *bankOf(SignCategory::warning).question(24);
    // The indexes cross because question 24 closes the group 21 to 24: its first wrong answer
    // corresponds to 23, its second to 22.
    EXPECT_EQ(exceptions.at("AA_22"), q24.wrong[1]);
    EXPECT_EQ(exceptions.at("AA_23"), q24.wrong[0]);
}

TEST(ArabicContent, CatalogueGroupsStandOnTheirCategoryPanelsInNumberOrder) {
    testdata::expectCatalogueGroups(kFolder, {{"AA_", 52, "advertencia"}, {"BB_", 45, "regulamentacao"}, {"CC_", 20, "auxiliar"}});
}

TEST(ArabicContent, ExamJoinsWarningThenRegulatoryThenAuxiliary) {
    // Each row gives exam number, bank, bank number and sign at one end of a bank, so a bank that
    // grows or moves shifts the borders after it.
    testdata::expectExamBorders(kFolder, {
        {1, SignCategory::warning, 1, "AA_1"},       {52, SignCategory::warning, 52, "AA_52"},
        {53, SignCategory::regulatory, 1, "BB_1"},   {97, SignCategory::regulatory, 45, "BB_45"},
        {98, SignCategory::auxiliary, 1, "CC_1"},    {117, SignCategory::auxiliary, 20, "CC_20"},
    });
    EXPECT_EQ(exam().question(52)->right, "احذر اخطار مختلفة . وجود شاخصة لتوضح نوع الخطر");
    EXPECT_EQ(exam().question(97)->right, "ممنوع توقيف المركبات");
    EXPECT_EQ(exam().question(98)->right, kLeftOnly);
    // Exam numbers run from 1 to 117; both neighbours outside give null instead of a question.
    EXPECT_EQ(exam().question(118), nullptr);
    EXPECT_EQ(exam().question(0), nullptr);
}

TEST(ArabicContent, QuestionsHoldingOurOwnTextsAreMarkedAuthored) {
    struct Bank {
        SignCategory category;
        // Both ends of a range count. The ranges cover whole groups, such as 18 to 25 for those
        // starting at 18 and 22, and the members of a group share their texts. The empty list
        // demands that no auxiliary question be marked.
        std::vector<std::pair<int, int>> authored;
    } banks[] = {
        {SignCategory::regulatory, {{18, 25}, {30, 41}}},
        {SignCategory::warning, {{5, 20}, {25, 48}}},
        {SignCategory::auxiliary, {}},
    };
    for (const Bank& b : banks) {
        const QuestionBank& bank = bankOf(b.category);
        for (int n = 1; n <= bank.size(); ++n) {
            bool expected = false;
            for (auto [from, to] : b.authored) expected = expected || (n >= from && n <= to);
            EXPECT_EQ(bank.question(n)->authored, expected) << bank.question(n)->sign;
        }
    }
}

}  // namespace
}  // namespace content
