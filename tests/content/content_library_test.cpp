/*
 * Tests the content library against the files built into the program and against small file sets
 * made up inside a test. The parameterised tests go from a quiz variant's folder and category to
 * its bank, exam join or catalogue in the shared embedded library. The tests of refusals build a
 * ContentLibrary of their own and compare the text of the ContentError it throws. A library built
 * from one bank and its edition file loads; it takes requireEveryFile afterwards to refuse an
 * edition whose other files are absent.
 */
#include "content/content_library.hpp"

#include <gtest/gtest.h>

#include <set>

#include "content/content_error.hpp"
#include "content/quiz_variant.hpp"

namespace content {
namespace {

// Tests below compare pointers got through separate calls, such as an exam question with its bank
// question, so this has to hand back the same object on every call.
const ContentLibrary& library() { return ContentLibrary::embedded(); }

// The files with the embedded edition file of each of their folders, without which a folder is no edition.
std::vector<EmbeddedFile> withEditionFiles(std::vector<EmbeddedFile> files) {
    // A set, so two files of one folder bring in its edition file once. Callers must not pass an
    // edition file themselves, as the embedded one would be added beside it.
    std::set<std::string> folders;
    for (const EmbeddedFile& f : files) folders.insert(std::string(f.path.substr(0, f.path.find('/'))));
    // A folder with no embedded edition file gets nothing added and raises no error here; the
    // "atlantis" case relies on that. Edition files land after the given files, so loading must
    // not depend on their coming first.
    for (auto [path, text] : embeddedFiles())
        if (path.ends_with("/edition.json") && folders.contains(std::string(path.substr(0, path.find('/')))))
            files.push_back({path, text});
    return files;
}

// Every quiz of the table against its bank; a bank not written yet is
// reported as skipped rather than passed.
class EveryQuiz : public testing::TestWithParam<QuizVariant> {};

TEST_P(EveryQuiz, BankHasOneQuestionPerNumber) {
    const QuizVariant& v = GetParam();
    // The category is dereferenced only for a category quiz; an exam is looked up by its folder
    // alone.
    const QuestionBank* bank = v.isExam() ? library().exam(v.folder) : library().bank(v.folder, *v.category);
    if (!bank) GTEST_SKIP() << v.quizScreen << ": content/" << v.folder << " bank not written yet";
    ASSERT_EQ(bank->size(), v.bankSize);
    for (int n = 1; n <= v.bankSize; ++n) {
        const Question* q = bank->question(n);
        ASSERT_NE(q, nullptr) << n;
        EXPECT_TRUE(isSignKey(q->sign)) << v.quizScreen << " " << n << ": " << q->sign;
    }
    // For a quiz of 15 questions these are 0, -1, 16 and 1073741824. A lookup that used the number
    // as an index before checking its range would read outside the bank.
    for (int n : {0, -1, v.bankSize + 1, 1 << 30}) EXPECT_EQ(bank->question(n), nullptr) << n;
}

// Walks the ranges in file order, with n counting exam questions and k counting within the range's
// bank. Ranges 1 to 3 of one bank and 1 to 2 of the next pair exam questions 1 to 5 with bank
// questions 1, 2, 3, 1, 2.
TEST_P(EveryQuiz, ExamJoinIsItsCategoryRowsInOrder) {
    const QuizVariant& v = GetParam();
    if (!v.isExam()) return;
    const EditionContent* e = library().edition(v.folder);
    if (!e || e->examRanges.empty()) GTEST_SKIP() << v.quizScreen << ": exam not written yet";
    int n = 1;
    for (const ExamRange& r : e->examRanges) {
        const QuestionBank* bank = library().bank(v.folder, r.bank);
        ASSERT_NE(bank, nullptr);
        // Both ends of a range are included, and n runs on across ranges instead of restarting.
        // Addresses are compared, so the exam has to point at the bank's own Question objects; an
        // equal copy would fail.
        for (int k = r.from; k <= r.to; ++k, ++n) EXPECT_EQ(e->exam.question(n), bank->question(k)) << n;
    }
    // n stands one past the last question joined: 84 joined questions leave it at 85.
    EXPECT_EQ(n - 1, v.bankSize);
}

TEST_P(EveryQuiz, CatalogueHoldsOneEntryPerExamQuestion) {
    const QuizVariant& v = GetParam();
    if (!v.isExam()) return;
    const auto* catalogue = library().catalogue(v.folder);
    if (!catalogue) GTEST_SKIP() << v.folder << ": catalogue not written yet";
    EXPECT_EQ(static_cast<int>(catalogue->size()), v.bankSize);
    // entry has to be a reference, since its address within the catalogue is what is compared.
    // entryByOp takes no folder, so an op shared by two editions could lead to the wrong edition's
    // entry.
    for (const CatalogueEntry& entry : *catalogue) EXPECT_EQ(library().entryByOp(entry.op), &entry);
}

// The quiz screen's name becomes the end of the test name. GoogleTest wants letters, digits and
// underscores there and no duplicates, so a new variant needs a distinct quizScreen of that form.
// begin and end come from two calls, which must refer to the same sequence.
INSTANTIATE_TEST_SUITE_P(Content, EveryQuiz, testing::ValuesIn(quizVariants().begin(), quizVariants().end()),
                         [](const auto& info) { return std::string(info.param.quizScreen); });

// The cases pin a key as one to three capital letters, an underscore, a number with no leading
// zero and at most one lower-case letter. The whole text has to match: "R_4a" passes, while
// "R_01", "R_1ab" and "R_1 " with its trailing blank do not.
TEST(SignKey, Pattern) {
    struct Case {
        const char* key;
        bool ok;
    } cases[] = {{"R_1", true},      {"R_4a", true},     {"TNA_3", true},  {"AA_45", true},  {"I_30", true},
                 {"", false},        {"R1", false},      {"r_1", false},   {"ABCD_1", false}, {"R_", false},
                 {"R_01", false},    {"R_0", false},     {"R_1ab", false}, {"R_1A", false},  {"_1", false},
                 {"R_1 ", false},    {"R__1", false}};
    for (const Case& c : cases) EXPECT_EQ(isSignKey(c.key), c.ok) << c.key;
}

// Guards the table that EveryQuiz is generated from: a variant lost from it would make those tests
// run on fewer quizzes without a failure. Adding a quiz means changing the counts at the end.
TEST(QuizTable, HoldsThirtyFourQuizzesWithDistinctNames) {
    std::set<std::string_view> screens, classes, keys;
    int exams = 0;
    for (const QuizVariant& v : quizVariants()) {
        EXPECT_TRUE(screens.insert(v.quizScreen).second) << v.quizScreen;
        EXPECT_TRUE(classes.insert(v.quizScreenClass).second) << v.quizScreenClass;
        // Exams have an empty best score key, so they stay out of the keys set, where the second
        // empty key would count as a duplicate. That leaves 34 - 8 = 26 distinct keys.
        if (v.isExam()) {
            ++exams;
            EXPECT_EQ(v.drawerClass, "AleatorioTesteBrasil");
            EXPECT_TRUE(v.bestScoreKey.empty());
        } else {
            EXPECT_EQ(v.counterTotal, v.bankSize) << v.quizScreen;
            EXPECT_TRUE(keys.insert(v.bestScoreKey).second) << v.bestScoreKey;
        }
    }
    EXPECT_EQ(quizVariants().size(), 34u);
    EXPECT_EQ(exams, 8);
}

// Malformed files stop the load with a message naming file, entry and fault.
TEST(ContentLibrary, RejectsMalformedFiles) {
    struct Case {
        const char* path;
        const char* text;
        // The start of the expected message, not the whole of it: the first case stops at "JSON:"
        // and leaves open what follows.
        const char* message;
    } cases[] = {
        {"usa/regulatory.json", "[{\"n\": 1,", "content/usa/regulatory.json: JSON:"},
        {"usa/regulatory.json", "[{\"n\": 2, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: entry 1: \"n\" is 2, expected 1"},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"e1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: \"e1\" is not a sign key"},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: missing field \"right\""},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\"]}]",
         "content/usa/regulatory.json: question 1: \"wrong\" must be an array of three texts"},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: file: holds 1 questions, the quiz has 15"},
        {"usa/tourist.json", "[]", "content/usa/tourist.json: file: this edition has no such quiz"},
        // A folder is an edition by its edition file: the fault is that file, not the one found beside it.
        {"atlantis/regulatory.json", "[]",
         "content/atlantis/edition.json: file: is missing, so content/atlantis/regulatory.json belongs to no edition"},
        {"usa/catalogue.json",
         "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \"x\", \"panel\": \"regulamentacao\"},"
         " {\"op\": \"E_1\", \"sign\": \"E_2\", \"caption\": \"y\", \"panel\": \"regulamentacao\"}]",
         "content/usa/catalogue.json: entry 2 (\"E_1\"): operation \"E_1\" appears twice"},
        {"usa/catalogue.json", "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \"x\", \"panel\": \"menu\"}]",
         "content/usa/catalogue.json: entry 1 (\"E_1\"): unknown panel \"menu\""},
        {"usa/exam.json", "[{\"bank\": \"warning\", \"from\": 1, \"to\": 3}]",
         "content/usa/exam.json: entry 1: its bank content/usa/warning.json is missing"},
        // Numbers past 32 bits are refused, not wrapped (4294967297 would read as 1).
        {"usa/regulatory.json",
         "[{\"n\": 4294967297, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: entry 1: field \"n\" is 4294967297, out of range"},
        {"usa/regulatory.json",
         "[{\"n\": -4294967295, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: entry 1: field \"n\" is -4294967295, out of range"},
        {"usa/exam.json", "[{\"bank\": \"regulatory\", \"from\": 1, \"to\": 18446744073709551615}]",
         "content/usa/exam.json: entry 1: field \"to\" is 18446744073709551615, out of range"},
        // A key said twice in one object, wherever it stands.
        {"usa/regulatory.json",
         "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"right\": \"b\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: entry 1: key \"right\" appears twice"},
        {"usa/catalogue.json",
         "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \"x\", \"panel\": \"regulamentacao\"},"
         " {\"op\": \"E_2\", \"sign\": \"E_2\", \"caption\": \"y\", \"panel\": \"regulamentacao\", \"sign\": \"E_3\"}]",
         "content/usa/catalogue.json: entry 2: key \"sign\" appears twice"},
        {"usa/exam.json", "[{\"bank\": \"regulatory\", \"from\": 1, \"from\": 2, \"to\": 3}]",
         "content/usa/exam.json: entry 1: key \"from\" appears twice"},
        // Answers a learner could not get right.
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: the right answer is empty"},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a \", \"wrong\": [\"b\",\"a \",\"d\"]}]",
         "content/usa/regulatory.json: question 1: wrong answer 2 is the right answer \"a \""},
        // A button that shows nothing: empty, or only blanks (of any script).
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \" \\t \", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: the right answer is blank"},
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: wrong answer 2 is empty"},
        {"usa/regulatory.json",
         "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"\u3000\\u00a0\"]}]",
         "content/usa/regulatory.json: question 1: wrong answer 3 is blank"},
        // Characters drawn as nothing count as blanks: a zero-width space, a word joiner, a byte order mark.
        {"usa/regulatory.json", "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"\\u200b\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: the right answer is blank"},
        {"usa/regulatory.json",
         "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"\\u2060 \\ufeff\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: question 1: wrong answer 1 is blank"},
        // A catalogue caption is shown under its sign.
        {"usa/catalogue.json", "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \"\", \"panel\": \"regulamentacao\"}]",
         "content/usa/catalogue.json: entry 1 (\"E_1\"): field \"caption\" is empty"},
        {"usa/catalogue.json",
         "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \" \\u200b\\u00ad \", \"panel\": \"regulamentacao\"}]",
         "content/usa/catalogue.json: entry 1 (\"E_1\"): field \"caption\" is blank"},
        // A field the reader does not know would be lost without a word: a misspelt "authored" is refused.
        {"usa/regulatory.json",
         "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"], \"autored\": true}]",
         "content/usa/regulatory.json: question 1: unknown field \"autored\""},
        {"usa/catalogue.json",
         "[{\"op\": \"E_1\", \"sign\": \"E_1\", \"caption\": \"x\", \"panel\": \"regulamentacao\", \"note\": \"y\"}]",
         "content/usa/catalogue.json: entry 1 (\"E_1\"): unknown field \"note\""},
        {"usa/exam.json", "[{\"bank\": \"regulatory\", \"from\": 1, \"to\": 3, \"step\": 2}]",
         "content/usa/exam.json: entry 1: unknown field \"step\""},
        // An exam that joins nothing would ask blank questions.
        {"usa/exam.json", "[]", "content/usa/exam.json: file: joins 0 questions, the exam has 84"},
    };
    // A case that fails is recorded and the loop goes on. An exception other than ContentError is
    // not caught here, so it would end the test before the later cases run.
    for (const Case& c : cases) {
        try {
            ContentLibrary lib(withEditionFiles({{c.path, c.text}}));
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& e) {
            // With position 0, rfind tries a match at the very start alone, so the result is 0 if
            // the message begins with the expected text and npos if not.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// The files the app starts on, with one changed or taken away: what a quiz or
// a catalogue needs and does not get stops the start, naming the file.
TEST(ContentLibrary, StartRefusesAMissingFileOrAShortCatalogue) {
    struct Case {
        const char* path;
        const char* text;  // null: the file is left out
        // Compared whole, unlike in the test of malformed files, so a change of wording at the end
        // of a message fails here.
        const char* message;
    } cases[] = {
        {"usa/catalogue.json", nullptr, "content/usa/catalogue.json: file: is missing"},
        {"usa/catalogue.json", "[]", "content/usa/catalogue.json: file: holds 0 entries, the exam has 84 signs"},
        {"china/exam.json", nullptr, "content/china/exam.json: file: is missing; the quiz testechina needs it"},
        {"brazil/warning.json", nullptr,
         "content/brazil/exam.json: entry 1: its bank content/brazil/warning.json is missing"},
        {"korea/auxiliary.json", nullptr,
         "content/korea/exam.json: entry 3: its bank content/korea/auxiliary.json is missing"},
        {"usa/edition.json", nullptr,
         "content/usa/edition.json: file: is missing, so content/usa/auxiliary.json belongs to no edition"},
    };
    for (const Case& c : cases) {
        std::vector<EmbeddedFile> files;
        bool found = false;
        for (auto [path, text] : embeddedFiles()) {
            if (path != c.path) {
                files.push_back({path, text});
                continue;
            }
            // Shows that the case's path is an embedded one. With a misspelt path nothing would be
            // changed and the full set would be tested by mistake.
            found = true;
            if (c.text) files.push_back({path, c.text});
        }
        ASSERT_TRUE(found) << c.path;
        try {
            ContentLibrary lib(files);
            // Refusals come from either step. An exam whose bank is missing already stops the
            // constructor, as the malformed exam case shows. A missing catalogue gets past it, as
            // it does for the library built from a single bank in KeepsTextsExactly, and is found
            // here.
            lib.requireEveryFile();
            ADD_FAILURE() << "accepted without " << c.path;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The unchanged set, copied the same way, has to pass, which shows that the refusals above
    // come from the one file changed.
    std::vector<EmbeddedFile> all;
    for (auto [path, text] : embeddedFiles()) all.push_back({path, text});
    EXPECT_NO_THROW(ContentLibrary(all).requireEveryFile());
}

// Ops are looked up without a folder, so two editions may not share one. The message may name the
// two files in either order.
TEST(ContentLibrary, OperationNameClashAcrossEditionsNamesBothFiles) {
    const char* entry = "[{\"op\": \"X\", \"sign\": \"E_1\", \"caption\": \"x\", \"panel\": \"regulamentacao\"}]";
    try {
        ContentLibrary lib(withEditionFiles({{"usa/catalogue.json", entry}, {"china/catalogue.json", entry}}));
        ADD_FAILURE() << "accepted a clash";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("usa/catalogue.json"), std::string::npos) << m;
        EXPECT_NE(m.find("china/catalogue.json"), std::string::npos) << m;
    }
}

TEST(ContentLibrary, KeepsTextsExactly) {
    const char* bank =
        "[{\"n\": 1, \"sign\": \"E_1\", \"right\": \" a  b \", \"wrong\": [\"Caf\u00e9\", \"Cafe\\u0301\", \"\u201cS\u201d\"]},"
        // Two equal wrong answers are allowed: the received content has such a question.
        " {\"n\": 2, \"sign\": \"E_2\", \"right\": \"r\", \"wrong\": [\" w \", \"v\", \" w \"]}]";
    // A one-question bank is refused for its count, so read it through a padded bank.
    std::string padded = std::string(bank).substr(0, std::string(bank).size() - 1);
    // The USA regulatory quiz has 15 questions, so the two above need 13 more. They are numbered 3
    // to 15 because n has to match the entry's place in the file. The bracket cut off above goes
    // back on after the loop.
    for (int n = 3; n <= 15; ++n)
        padded += ", {\"n\": " + std::to_string(n) + ", \"sign\": \"E_" + std::to_string(n) +
                  "\", \"right\": \"r\", \"wrong\": [\"a\",\"b\",\"c\"]}";
    padded += "]";
    ContentLibrary lib(withEditionFiles({{"usa/regulatory.json", padded}}));
    const Question* q = lib.bank("usa", SignCategory::regulatory)->question(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->right, " a  b ");
    // In UTF-8 this form takes 5 bytes and the next one, with its combining accent, takes 6. They
    // look alike on screen, so the difference has to be checked on the bytes.
    EXPECT_EQ(q->wrong[0], "Caf\u00e9");
    EXPECT_EQ(q->wrong[1], "Cafe\u0301");  // no normalisation
    EXPECT_EQ(q->wrong[2], "\u201cS\u201d");
    const Question* twice = lib.bank("usa", SignCategory::regulatory)->question(2);
    ASSERT_NE(twice, nullptr);
    // The equal texts stay at positions 0 and 2 with their blanks. A wrong answer is refused for
    // matching the right one, not for matching another wrong one.
    EXPECT_EQ(twice->wrong[0], " w ");
    EXPECT_EQ(twice->wrong[2], " w ");
}

}  // namespace
}  // namespace content
