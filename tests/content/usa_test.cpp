// The USA edition: banks that leave the group-of-four pattern in most rows,
// two texts with trailing blanks, thirteen captions of their own and an exam
// that starts with the warning signs.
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

constexpr const char* kFolder = "usa";

const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

// The order matters in the ownership test, where the first bank to list a text becomes its owner.
// It is not the exam's order, which starts with warning and ends with regulatory.
constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary};

// A wrong answer as the tables give it: a row of the same bank or a text.
struct Pick {
    // Both constructors are implicit so that a table row can mix numbers and texts: {2, "Railway
    // crossing ahead", "School área ahead"} means the right answer of row 2, then two fixed texts.
    // A null text marks a row reference.
    Pick(int r) : row(r) {}
    Pick(const char* t) : text(t) {}
    int row = 0;
    const char* text = nullptr;
};

// Turns a pick into the text the question should hold. A set text wins; otherwise the row is
// looked up in the bank passed in. A missing row gives a marker with its number, so the comparison
// fails readably instead of dereferencing null.
std::string resolve(const QuestionBank& bank, const Pick& pick) {
    if (pick.text) return pick.text;
    const Question* q = bank.question(pick.row);
    return q ? q->right : "<no row " + std::to_string(pick.row) + ">";
}

// Other rows of the group, earlier ones nearest first, then later ones.
std::vector<int> groupPattern(int n, int first, int length) {
    // Gives length - 1 row numbers. With first 1 and length 4, n = 6 lies in the group 5 to 8,
    // because 1 + 5 / 4 * 4 = 5, and the result is 5, 7, 8. With first 39, n = 41 gives 40, 39,
    // 42.
    std::vector<int> rows;
    // Integer division drops the remainder and so moves n back to the first row of its group. n
    // must not be smaller than first, or the group found would not contain it.
    int start = first + (n - first) / length * length;
    for (int k = n - 1; k >= start; --k) rows.push_back(k);
    for (int k = n + 1; k < start + length; ++k) rows.push_back(k);
    return rows;
}

// Each entry gives the bank, the question number, the sign and four texts, the right answer in
// front. Warning 54 and auxiliary 1 and 15 are in neither of the two wrong-answer tables below, so
// their grids are held here.
TEST(UsaContent, FirstAndLastQuestionsHoldTheirGridExactly) {
    testdata::expectGrids(kFolder, {
        {SignCategory::regulatory, 1, "E_1",
         {"Stop", "No stopping", "No entry for vehicular traffic", "Traffic has priority from both sides"}},
        {SignCategory::regulatory, 15, "E_15",
         {"No horseback riding", "No hitch hiking", "No rollerblading", "No pedestrian crossing"}},
        {SignCategory::warning, 1, "F_1", {"Turn (left)", "Turn (right)", "Turn with Advisory Speed", "Curve"}},
        {SignCategory::warning, 54, "F_54",
         {"Truck Crossing", "Tractor/farm vehicle crossing", "Motorcycle crossing", "Golf cart crossing"}},
        {SignCategory::auxiliary, 1, "H_1", {"Bus stop", "Bus sell", "Campfires", "Cans or Bottles"}},
        {SignCategory::auxiliary, 15, "H_15", {"Baby Changing Station", "Viewing Area", "Strollers", "Lookout Tower"}},
    });
}

// Compares with the right answers as they stand in the bank, not with fixed texts, so a changed
// right answer must also show up in its group mates. A row whose wrong answers leave the order of
// groupPattern belongs in the next test's table.
TEST(UsaContent, PatternRowsTakeTheOtherRightAnswersOfTheirGroup) {
    struct Run {
        SignCategory category;
        int from, to;
        int groupStart;  // groups of four counted from here
    } runs[] = {
        {SignCategory::warning, 1, 2, 1},    {SignCategory::warning, 6, 6, 1},   {SignCategory::warning, 9, 10, 1},
        {SignCategory::warning, 21, 22, 1},  {SignCategory::warning, 25, 36, 1}, {SignCategory::warning, 50, 52, 1},
        {SignCategory::warning, 39, 42, 39},  // a group of its own, two rows off the others
        {SignCategory::auxiliary, 5, 6, 1},
    };
    for (const Run& r : runs) {
        const QuestionBank& bank = bankOf(r.category);
        for (int n = r.from; n <= r.to; ++n) {
            std::vector<int> rows = groupPattern(n, r.groupStart, 4);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(bank.question(n)->wrong[i], bank.question(rows[i])->right)
                    << categoryFile(r.category) << " " << n << " row " << i + 1;
        }
    }
}

// A number in the table stands for that row's right answer, a text for itself. Some rows use their
// own group in another order: warning 3 has 1, 2, 4 where groupPattern would give 2, 1, 4. Others
// reach outside the group, as warning 19 does with row 7.
TEST(UsaContent, RowsOffThePatternKeepTheirOwnWrongAnswers) {
    struct Case {
        SignCategory category;
        int n;
        std::array<Pick, 3> wrong;
    } cases[] = {
        {SignCategory::regulatory, 2, {"Railway crossing ahead", "School área ahead", "You have the right-of-way"}},
        {SignCategory::regulatory, 3, {2, "Railway crossing ahead", "School área ahead"}},
        {SignCategory::regulatory, 5,
         {"You must make a right turn only", "Hidden intersection ahead", "You are approaching a taffic island"}},
        {SignCategory::regulatory, 6,
         {"You must make a right turn only", "Hidden intersection ahead", "You are approaching a taffic island"}},
        {SignCategory::regulatory, 7, {"No left turn permited", "Road slippery when wet", "No right turn permitted"}},
        {SignCategory::regulatory, 8, {7, 6, "You must make a right turn only"}},
        {SignCategory::regulatory, 10, {"No stopping", 11, "Bicycles are allowed on this road"}},
        {SignCategory::regulatory, 11, {"No stopping", "Go ahead", 1}},
        {SignCategory::regulatory, 13, {"No pedestrian crossing", 14, 15}},
        {SignCategory::regulatory, 14, {13, "No pedestrian crossing", 15}},
        {SignCategory::regulatory, 15, {14, 13, "No pedestrian crossing"}},
        {SignCategory::warning, 3, {1, 2, 4}},
        {SignCategory::warning, 4, {1, 2, 3}},
        {SignCategory::warning, 5, {8, 7, 6}},
        {SignCategory::warning, 7, {5, 8, 6}},
        {SignCategory::warning, 8, {7, 5, 6}},
        {SignCategory::warning, 11, {9, 10, 12}},
        {SignCategory::warning, 12, {9, 10, 13}},
        {SignCategory::warning, 13, {12, 9, 10}},
        {SignCategory::warning, 14, {12, 9, 10}},
        {SignCategory::warning, 15, {16, 17, 18}},
        {SignCategory::warning, 16, {15, 17, 18}},
        {SignCategory::warning, 17, {15, 16, 18}},
        {SignCategory::warning, 18, {15, 16, 17}},
        {SignCategory::warning, 19, {20, 7, "Reverse curve"}},
        {SignCategory::warning, 20, {19, 7, "Reverse curve"}},
        {SignCategory::warning, 23, {21, 22, 24}},
        {SignCategory::warning, 24, {23, 21, 22}},
        {SignCategory::warning, 37, {35, 34, 33}},
        {SignCategory::warning, 38, {35, 34, 33}},
        {SignCategory::warning, 43, {44, 45, "Trucks use lower gear"}},
        {SignCategory::warning, 44, {43, 45, "Trucks use lower gear"}},
        {SignCategory::warning, 45, {44, 43, "Trucks use lower gear"}},
        {SignCategory::warning, 46, {47, "Pavement Ends", "Bump"}},
        {SignCategory::warning, 47, {46, "Pavement Ends", "Bump"}},
        {SignCategory::warning, 48, {"Gusty winds", "Severe storm", "Dangerous crosswinds"}},
        {SignCategory::warning, 49, {50, 51, "Light rail crossing  "}},
        {SignCategory::warning, 53, {54, "Motorcycle crossing", "Golf cart crossing"}},
        {SignCategory::auxiliary, 2, {"Fire", "Bus sell", 3}},
        {SignCategory::auxiliary, 3, {2, "Fire", "Water"}},
        {SignCategory::auxiliary, 4, {2, "Fire", "Water"}},
        {SignCategory::auxiliary, 7, {5, 6, 8}},
        {SignCategory::auxiliary, 8, {7, 5, 6}},
        {SignCategory::auxiliary, 9, {7, 5, 6}},
        {SignCategory::auxiliary, 10, {9, 7, 5}},
        {SignCategory::auxiliary, 11, {9, 7, 5}},
        {SignCategory::auxiliary, 12, {11, 9, 7}},
        {SignCategory::auxiliary, 13, {14, 15, 7}},
        {SignCategory::auxiliary, 14, {13, 15, 7}},
    };
    for (const Case& c : cases) {
        // Rows are resolved in the question's own bank, so a number cannot reach another category.
        // A text borrowed from another bank has to be written out, like the second answer of
        // regulatory 7.
        const QuestionBank& bank = bankOf(c.category);
        const Question* q = bank.question(c.n);
        ASSERT_NE(q, nullptr) << c.n;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(q->wrong[i], resolve(bank, c.wrong[i])) << categoryFile(c.category) << " " << c.n << " row "
                                                              << i + 1;
    }
}

// The comparisons are exact, so the blanks must survive in the data. The right answer of warning
// 42 ends in one blank and reaches rows 39 to 41 as their third wrong answer, because groupPattern
// puts row 42 last for them.
TEST(UsaContent, TrailingBlanksStayOnTheirTwoTexts) {
    const QuestionBank& w = bankOf(SignCategory::warning);
    const std::string pass = "Pass left or right ";
    const std::string rail = "Light rail crossing  ";
    EXPECT_EQ(w.question(42)->right, pass);
    for (int n : {39, 40, 41}) EXPECT_EQ(w.question(n)->wrong[2], pass) << n;
    EXPECT_EQ(w.question(49)->wrong[2], rail);
    EXPECT_EQ(w.question(52)->right, "Light rail crossing");
    // Rows 50 and 51 take this text from row 52, the last of their group. Row 49 has its own form
    // with two blanks, which is why it is listed off the pattern.
    EXPECT_EQ(w.question(50)->wrong[2], "Light rail crossing");
    EXPECT_EQ(w.question(51)->wrong[2], "Light rail crossing");
    // No other text of the edition has an outer or double blank.
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            const Question* q = bank.question(n);
            for (const std::string& t : {q->right, q->wrong[0], q->wrong[1], q->wrong[2]}) {
                if (t == pass || t == rail) continue;
                // Has to come before front and back, which need a string that is not empty.
                ASSERT_FALSE(t.empty()) << q->sign;
                EXPECT_NE(t.front(), ' ') << q->sign << ": \"" << t << "\"";
                EXPECT_NE(t.back(), ' ') << q->sign << ": \"" << t << "\"";
                EXPECT_EQ(t.find("  "), std::string::npos) << q->sign << ": \"" << t << "\"";
            }
        }
    }
}

// Wrong answers come from their own bank or from nowhere, except one warning
// text that regulatory question 7 borrows.
TEST(UsaContent, OnlyRegulatorySevenBorrowsFromAnotherBank) {
    std::map<std::string, SignCategory> owner;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        // emplace keeps the first entry for a text. If auxiliary 5 were spelled like warning 48,
        // the text would stay with the warning bank, and auxiliary 6, which has row 5 as its first
        // wrong answer, would be reported as borrowed.
        for (int n = 1; n <= bank.size(); ++n) owner.emplace(bank.question(n)->right, category);
    }
    std::vector<std::pair<std::string, int>> borrowed;
    std::set<std::string> foreign;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            const Question* q = bank.question(n);
            EXPECT_EQ(std::set<std::string>({q->right, q->wrong[0], q->wrong[1], q->wrong[2]}).size(), 4u) << q->sign;
            // t must be a reference into q->wrong, because its position is worked out from its
            // address. For the second element that gives 1 + 1 = 2, the number expected for E_7.
            for (const std::string& t : q->wrong) {
                auto it = owner.find(t);
                if (it == owner.end())
                    foreign.insert(t);
                else if (it->second != category)
                    borrowed.emplace_back(q->sign, static_cast<int>(&t - q->wrong.data()) + 1);
            }
        }
    }
    EXPECT_EQ(borrowed, (std::vector<std::pair<std::string, int>>{{"E_7", 2}}));
    EXPECT_EQ(bankOf(SignCategory::warning).question(46)->right, "Road slippery when wet");
    // The sets must match both ways: a new text missing here fails, and so does an entry no longer
    // used. The rail text with two blanks is listed because row 52's right answer has none, so the
    // exact lookup in owner finds no match.
    const std::set<std::string> expected = {
        // regulatory
        "No entry for vehicular traffic", "Traffic has priority from both sides", "Railway crossing ahead",
        "School área ahead", "You have the right-of-way", "No left turn", "No right turn", "Going straight is allowed",
        "You must make a right turn only", "Hidden intersection ahead", "You are approaching a taffic island",
        "No left turn permited", "No right turn permitted", "Do Not Enter", "Wrong Way", "Bicycle Wrong Way",
        "No stopping", "Bicycles are allowed on this road", "Go ahead", "No children allowed", "Dogs only",
        "No bicycles", "No pedestrian crossing",
        // warning
        "Reverse curve", "Trucks use lower gear", "Pavement Ends", "Bump", "Gusty winds", "Severe storm",
        "Dangerous crosswinds", "Light rail crossing  ", "Motorcycle crossing", "Golf cart crossing",
        // auxiliary
        "Bus sell", "Fire", "Water"};
    EXPECT_EQ(foreign, expected);
    EXPECT_EQ(bankOf(SignCategory::warning).question(48)->right, "Falling rocks");
    EXPECT_EQ(bankOf(SignCategory::auxiliary).question(5)->right, "Falling Rocks");
}

// With 54 warning, 15 auxiliary and 15 regulatory questions, the parts start at 1, 54 + 1 = 55 and
// 54 + 15 + 1 = 70, and the last question is 84. Each entry gives the exam position, the bank, the
// number in that bank and the sign.
TEST(UsaContent, ExamJoinsWarningAuxiliaryThenRegulatory) {
    testdata::expectExamBorders(kFolder, {
        {1, SignCategory::warning, 1, "F_1"},      {54, SignCategory::warning, 54, "F_54"},
        {55, SignCategory::auxiliary, 1, "H_1"},   {69, SignCategory::auxiliary, 15, "H_15"},
        {70, SignCategory::regulatory, 1, "E_1"},  {84, SignCategory::regulatory, 15, "E_15"},
    });
    // Row numbers of the auxiliary table keep their auxiliary texts.
    const Question* q55 = exam().question(55);
    // Position 2 of the exam is a warning question, so a row number read in the exam's numbering
    // would bring in warning texts here.
    EXPECT_EQ(q55->wrong, (std::array<std::string, 3>{"Bus sell", "Campfires", "Cans or Bottles"}));
    std::set<std::string> rights;
    for (int n = 1; n <= exam().size(); ++n) rights.insert(exam().question(n)->right);
    EXPECT_EQ(rights.size(), 84u);
}

TEST(UsaContent, CaptionsAreTheRightAnswersSaveThirteen) {
    // Capitals count: H_1 has "Bus Stop" here and "Bus stop" as its right answer. F_42 could not
    // use its right answer as a caption, since that ends in a blank and the check in the loop
    // forbids one.
    const std::map<std::string, std::string> own = {
        {"E_3", "Yield here to pedestrians"},
        {"E_5", "No Right Turn"},
        {"E_6", "No Left Turn"},
        {"E_7", "No U-turn"},
        {"E_10", "No Bicycles"},
        {"E_12", "No pedestrian crossing"},
        {"F_6", "Reverse turn"},
        {"F_8", "Reverse turn (left)"},
        {"F_10", "Reverse curve"},
        {"F_16", "Truck rollover warning with speed advisory, Maryland"},
        {"F_28", "Circular intersection warning (traffic circle or roundabout)"},
        {"F_42", "Pass left or right sign"},
        {"H_1", "Bus Stop"},
    };
    const std::map<char, std::pair<SignCategory, std::string>> groups = {
        {'E', {SignCategory::regulatory, "regulamentacao"}},
        {'F', {SignCategory::warning, "advertencia"}},
        {'H', {SignCategory::auxiliary, "auxiliar"}},
    };
    std::set<std::string> captions;
    int byRule = 0;
    for (const CatalogueEntry& e : catalogue()) {
        EXPECT_EQ(e.op, e.sign);
        auto group = groups.find(e.sign[0]);
        ASSERT_NE(group, groups.end()) << e.op;
        EXPECT_EQ(e.panel, group->second.second) << e.op;
        // Skips the letter and the underscore, so E_10 gives question 10.
        const Question* q = bankOf(group->second.first).question(std::stoi(e.sign.substr(2)));
        ASSERT_NE(q, nullptr) << e.op;
        ASSERT_EQ(q->sign, e.sign);
        auto it = own.find(e.op);
        EXPECT_EQ(e.caption, it == own.end() ? q->right : it->second) << e.op;
        // Counts the agreements without looking at own. An entry in own that merely repeated the
        // right answer would pass the comparison above but raise the count from 84 - 13 = 71 to
        // 72.
        byRule += e.caption == q->right;
        captions.insert(e.caption);
        // Holds for signed and unsigned char alike: a byte from 0x80 up is either negative or
        // above 0x7e and fails one of the bounds.
        for (char ch : e.caption) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << e.op << ": \"" << e.caption << "\"";
        EXPECT_FALSE(e.caption.front() == ' ' || e.caption.back() == ' ' || e.caption.find("  ") != std::string::npos)
            << e.op << ": \"" << e.caption << "\"";
    }
    EXPECT_EQ(byRule, 71);
    EXPECT_EQ(captions.size(), 84u);
}

// The whole list must match, which also fixes the count at 84 and rules out missing or repeated
// entries. The order is by number: E_2 comes before E_10, where sorting the strings would turn
// them round.
TEST(UsaContent, CataloguePanelsRunInSignNumberOrder) {
    std::vector<std::string> expected;
    for (auto [prefix, count] : {std::pair{"E_", 15}, {"F_", 54}, {"H_", 15}})
        for (int n = 1; n <= count; ++n) expected.push_back(prefix + std::to_string(n));
    std::vector<std::string> ops;
    for (const CatalogueEntry& e : catalogue()) ops.push_back(e.op);
    EXPECT_EQ(ops, expected);
}

TEST(UsaContent, NoQuestionIsAuthored) {
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) EXPECT_FALSE(bank.question(n)->authored) << bank.question(n)->sign;
    }
}

}  // namespace
}  // namespace content
