// The China edition: banks built in groups of four with short last groups,
// five warning texts shared by several signs, the few characters that are not
// ideographs, and an exam that runs warning, regulatory, auxiliary.
#include "content/content_library.hpp"
#include "edition_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace content {
namespace {

// Folder name handed to each testdata helper below. The content library looks an edition up by
// this text.
constexpr const char* kFolder = "china";

// Throws std::runtime_error when the bank does not exist, which GoogleTest reports as a failed
// test. Callers can therefore use the reference without a null check.
const QuestionBank& bankOf(SignCategory category) { return testdata::bankOf(kFolder, category); }

const QuestionBank& exam() { return testdata::examOf(kFolder); }

const std::vector<CatalogueEntry>& catalogue() { return testdata::catalogueOf(kFolder); }

// Walking order of the loops below. It is not the exam order, which starts with warning.
constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning, SignCategory::auxiliary};

// Other rows of the group of four, earlier ones nearest first, then later ones.
std::vector<int> groupPattern(int n) {
    // Integer division finds the first row of the group. For n = 6, start is 1 + 5 / 4 * 4 = 5, so
    // the rows are 5, 7, 8; for n = 8 they are 7, 6, 5. The length of the bank is not known here,
    // so n = 42 gives 41, 43, 44 even though the regulatory bank ends at 42.
    std::vector<int> rows;
    int start = 1 + (n - 1) / 4 * 4;
    for (int k = n - 1; k >= start; --k) rows.push_back(k);
    for (int k = n + 1; k < start + 4; ++k) rows.push_back(k);
    return rows;
}

// Decodes UTF-8 into code points.
using testdata::codePoints;

TEST(ChinaContent, EdgeQuestionsHoldTheirGridExactly) {
    // The first and last question of each bank, plus warning 13, whose wrong answers leave the
    // usual order. The texts are written out so that the rule checked in the next test has fixed
    // points that do not depend on it.
    testdata::expectGrids(kFolder, {
        {SignCategory::regulatory, 1, "W_1", {"禁止通行", "禁止三轮车机动车通行", "禁止拖拉机驶入", "禁止非机动车进入"}},
        {SignCategory::regulatory, 42, "W_42", {"停车让行", "限制轴重", "停车检查", "限制质量"}},
        {SignCategory::warning, 1, "X_1", {"十字交叉", "Y形交叉", "反向弯路", "两侧变窄"}},
        {SignCategory::warning, 13, "X_13", {"T形交叉", "向右急弯路", "下陡坡", "窄桥"}},
        {SignCategory::warning, 48, "X_48", {"斜杠符号", "施工", "慢行", "有人看守铁路道口"}},
        {SignCategory::auxiliary, 1, "Y_1", {"直行", "直行和向右转弯", "立交直行和左转弯行驶", "鸣喇叭"}},
        {SignCategory::auxiliary, 29, "Y_29", {"非机动车车道", "注意横风", "堤坝路", "渡口"}},
    });
}

TEST(ChinaContent, WrongAnswersFollowTheGroupsOfFourSaveTheListedRows) {
    struct Exception {
        SignCategory category;
        int n;
        std::array<int, 3> rows;
    };
    // Regulatory 41 and 42 form a short group of two and fill up with rows 40 and 39 from the
    // group before. Warning 13 sits in a full group, but its first two wrong answers are swapped:
    // 15, 14, 16 instead of 14, 15, 16.
    const Exception exceptions[] = {
        {SignCategory::regulatory, 41, {42, 40, 39}},
        {SignCategory::regulatory, 42, {41, 40, 39}},
        {SignCategory::warning, 13, {15, 14, 16}},
    };
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            if (category == SignCategory::auxiliary && n == 29) continue;  // warning texts, below
            // The listed rows must replace the pattern before any lookup, because question()
            // returns null past the end of a bank and the result is dereferenced below.
            std::vector<int> rows = groupPattern(n);
            for (const Exception& e : exceptions)
                if (e.category == category && e.n == n) rows.assign(e.rows.begin(), e.rows.end());
            ASSERT_EQ(rows.size(), 3u) << categoryFile(category) << " " << n << " has no rule";
            const Question* q = bank.question(n);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_EQ(q->wrong[i], bank.question(rows[i])->right) << q->sign << " row " << i + 1;
            // Rows can differ while their texts agree, since several warning signs share one text.
            // Four distinct strings prove that the learner never sees the right answer twice, nor
            // one wrong answer twice.
            EXPECT_EQ(std::set<std::string>({q->right, q->wrong[0], q->wrong[1], q->wrong[2]}).size(), 4u) << q->sign;
        }
    }
    // Auxiliary 29 is alone in its group, so it has no neighbours to borrow from. It carries the
    // same three texts as warning 29, which are the right answers of warning rows 30, 31 and 32.
    EXPECT_EQ(bankOf(SignCategory::auxiliary).question(29)->wrong, bankOf(SignCategory::warning).question(29)->wrong);
}

TEST(ChinaContent, FiveWarningTextsNameSeveralSigns) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"T形交叉", {"X_5", "X_9", "X_13"}}, {"堤坝路", {"X_20", "X_31"}},  {"注意落石", {"X_22", "X_26"}},
        {"傍山险路", {"X_23", "X_27"}},      {"斜杠符号", {"X_40", "X_44", "X_48"}},
    };
    // Maps each right answer to its signs in bank order, so the lists in the expected map must be
    // ascending too.
    std::map<std::string, std::vector<std::string>> signsOf;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) signsOf[bank.question(n)->right].push_back(bank.question(n)->sign);
    }
    std::map<std::string, std::vector<std::string>> shared;
    for (const auto& [text, signs] : signsOf)
        if (signs.size() > 1) shared.emplace(text, signs);
    // Whole maps are compared, so a sixth shared text fails just as a lost one does.
    EXPECT_EQ(shared, expected);
    // The banks hold 42 + 48 + 29 = 119 questions. Twelve of them share five texts, which leaves
    // 119 - 12 + 5 = 112 different ones.
    EXPECT_EQ(signsOf.size(), 112u);
    // Row 9, a neighbour of question 10, has the text that rows 5 and 13 have as well. It must
    // still show up just once among the wrong answers.
    const auto& w10 = bankOf(SignCategory::warning).question(10)->wrong;
    EXPECT_EQ(std::count(w10.begin(), w10.end(), "T形交叉"), 1);
}

// Every character is an ideograph except the four the texts call for.
TEST(ChinaContent, OnlyFourTextsHoldCharactersOutsideTheIdeographs) {
    const std::map<std::string, std::vector<char32_t>> expected = {
        {"禁止汽车拖、挂车驶入", {U'\u3001'}},
        {"单行路 直行", {U' '}},
        {"T形交叉", {U'T'}},
        {"Y形交叉", {U'Y'}},
    };
    // Keyed by text, so a text met again as a wrong answer in other questions overwrites its entry
    // with the same list and does not lengthen it.
    std::map<std::string, std::vector<char32_t>> found;
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        for (int n = 1; n <= bank.size(); ++n) {
            const Question* q = bank.question(n);
            for (const std::string& t : {q->right, q->wrong[0], q->wrong[1], q->wrong[2]}) {
                std::vector<char32_t> odd;
                // The range is U+4E00 to U+9FFF. A byte that codePoints cannot decode comes back
                // as U+FFFD, which lies above it, so broken UTF-8 fails here too.
                for (char32_t cp : codePoints(t))
                    if (cp < 0x4E00 || cp > 0x9FFF) odd.push_back(cp);
                if (!odd.empty()) found[t] = odd;
            }
        }
    }
    EXPECT_EQ(found, expected);
    // The escapes pin characters that are easily confused on screen: the ideographic comma U+3001
    // here, and an ordinary space U+0020 in the next check.
    EXPECT_EQ(bankOf(SignCategory::regulatory).question(14)->right, "禁止汽车拖\u3001挂车驶入");
    EXPECT_EQ(bankOf(SignCategory::auxiliary).question(16)->right, "单行路\x20直行");
}

TEST(ChinaContent, ExamJoinsWarningRegulatoryThenAuxiliary) {
    // Both sides of each seam are checked. Warning fills 1 to 48, regulatory 49 to 48 + 42 = 90,
    // and auxiliary 91 to 90 + 29 = 119.
    testdata::expectExamBorders(kFolder, {
        {1, SignCategory::warning, 1, "X_1"},      {48, SignCategory::warning, 48, "X_48"},
        {49, SignCategory::regulatory, 1, "W_1"},  {90, SignCategory::regulatory, 42, "W_42"},
        {91, SignCategory::auxiliary, 1, "Y_1"},   {119, SignCategory::auxiliary, 29, "Y_29"},
    });
    // Row numbers of the regulatory table keep their regulatory texts.
    EXPECT_EQ(exam().question(49)->wrong,
              (std::array<std::string, 3>{"禁止三轮车机动车通行", "禁止拖拉机驶入", "禁止非机动车进入"}));
    EXPECT_EQ(exam().question(119)->wrong, (std::array<std::string, 3>{"注意横风", "堤坝路", "渡口"}));
}

TEST(ChinaContent, CaptionsAreTheRightAnswersOnThreePanels) {
    // The first letter of a sign key selects its bank and the panel its entry must name.
    const std::map<char, std::pair<SignCategory, std::string>> groups = {
        {'W', {SignCategory::regulatory, "regulamentacao"}},
        {'X', {SignCategory::warning, "advertencia"}},
        {'Y', {SignCategory::auxiliary, "auxiliar"}},
    };
    std::vector<std::string> expectedOps;
    // The catalogue runs regulatory, warning, auxiliary, unlike the exam. The order of the names
    // is compared as well as the names themselves.
    for (auto [prefix, count] : {std::pair{"W_", 42}, {"X_", 48}, {"Y_", 29}})
        for (int n = 1; n <= count; ++n) expectedOps.push_back(prefix + std::to_string(n));
    std::vector<std::string> ops;
    std::map<std::string, std::set<std::string>> panelsOf;
    for (const CatalogueEntry& e : catalogue()) {
        ops.push_back(e.op);
        EXPECT_EQ(e.op, e.sign);
        auto group = groups.find(e.sign[0]);
        // Fatal, because the iterator is dereferenced right after.
        ASSERT_NE(group, groups.end()) << e.op;
        EXPECT_EQ(e.panel, group->second.second) << e.op;
        // Takes the number after a one-letter prefix and underscore, so "X_13" gives 13. A longer
        // prefix would need another offset.
        const Question* q = bankOf(group->second.first).question(std::stoi(e.sign.substr(2)));
        ASSERT_NE(q, nullptr) << e.op;
        EXPECT_EQ(q->sign, e.sign);
        EXPECT_EQ(e.caption, q->right) << e.op;
        panelsOf[e.caption].insert(e.panel);
    }
    EXPECT_EQ(ops, expectedOps);
    // The same 112 texts as among the right answers. A shared caption such as the one of X_5, X_9
    // and X_13 may repeat within its panel but must not turn up on a second one.
    EXPECT_EQ(panelsOf.size(), 112u);
    for (const auto& [caption, panels] : panelsOf) EXPECT_EQ(panels.size(), 1u) << caption;
}

TEST(ChinaContent, NoQuestionIsAuthored) {
    for (SignCategory category : kCategories) {
        const QuestionBank& bank = bankOf(category);
        // Covers the three category banks; the exam is not walked separately.
        for (int n = 1; n <= bank.size(); ++n) EXPECT_FALSE(bank.question(n)->authored) << bank.question(n)->sign;
    }
}

}  // namespace
}  // namespace content
