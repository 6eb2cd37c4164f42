// A damaged edition file stops the load with a message naming the file, the
// entry and the fault; each case damages one thing of the USA edition file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/content_error.hpp"
#include "content/content_library.hpp"

namespace content {
namespace {

using nlohmann::json;

// Gives a copy of the file's text that the caller may edit. An unknown path throws
// std::runtime_error, and the tests call this outside loadError, so a misspelt path fails the test
// instead of passing for a refusal by the library.
std::string embedded(std::string_view path) {
    for (auto [p, text] : embeddedFiles())
        if (p == path) return std::string(text);
    throw std::runtime_error(std::string(path) + " is not embedded");
}

// The message of loading these files, or "" when they load.
std::string loadError(const std::vector<EmbeddedFile>& files) {
    try {
        // Runs the constructor without requireEveryFile, so an edition file can be loaded without
        // its banks. The library is dropped at once, as the result is whether building it threw.
        ContentLibrary lib(files);
        // Empty stands for success, so a ContentError with an empty message would look like a load
        // that worked.
        return "";
    } catch (const ContentError& e) {
        return e.what();
    }
}

// Applies one patch to the sound USA file, writes the result out as text and loads that text
// alone. Some fields have to pass two rules: a longRun of 30 is not a permitted length, while 90
// meets "from 56 up" but is more than the exam's 84 questions.
TEST(EditionFile, DamageStopsTheLoadNamingFileEntryAndFault) {
    // The code 4294967299 is 2^32 + 3. Cut to 32 bits it would read as 3, the USA edition's real
    // code, and the damage would go unseen, so the range has to be checked before narrowing. The
    // stars [1, 20] are refused in the same words as [30, 20] although they go up: the first
    // number must itself be above 1.
    struct Case {
        const char* patch;  // a JSON patch on the USA edition file
        const char* message;
    } cases[] = {
        {R"([{"op": "remove", "path": "/code"}])", "content/usa/edition.json: top level: missing field \"code\""},
        {R"([{"op": "replace", "path": "/code", "value": 0}])",
         "content/usa/edition.json: top level: field \"code\" is 0, less than 1"},
        {R"([{"op": "replace", "path": "/code", "value": 4294967299}])",
         "content/usa/edition.json: top level: field \"code\" is 4294967299, too large"},
        {R"([{"op": "replace", "path": "/code", "value": "3"}])",
         "content/usa/edition.json: top level: field \"code\" is not an integer"},
        {R"([{"op": "add", "path": "/colour", "value": "red"}])",
         "content/usa/edition.json: top level: unknown field \"colour\""},
        {R"([{"op": "replace", "path": "/suffix", "value": "EN"}])",
         "content/usa/edition.json: top level: field \"suffix\" is \"EN\", not lower-case letters and digits"},
        {R"([{"op": "replace", "path": "/language", "value": "klingon"}])",
         "content/usa/edition.json: top level: unknown language \"klingon\""},
        {R"([{"op": "replace", "path": "/deviceLanguages/1", "value": "Elvish"}])",
         "content/usa/edition.json: deviceLanguages: \"Elvish\" is not a device language"},
        {R"([{"op": "remove", "path": "/flag/button"}])", "content/usa/edition.json: flag: missing field \"button\""},
        {R"([{"op": "replace", "path": "/flag/picture", "value": "u s a"}])",
         "content/usa/edition.json: flag: field \"picture\" is \"u s a\", not an ASCII name"},
        {R"([{"op": "remove", "path": "/screens/exam"}])", "content/usa/edition.json: screens: missing field \"exam\""},
        {R"([{"op": "remove", "path": "/screens/warning"}])",
         "content/usa/edition.json: quizzes.warning: the quiz has no screen"},
        {R"([{"op": "add", "path": "/quizzes/bonus", "value": {}}])",
         "content/usa/edition.json: quizzes: unknown field \"bonus\""},
        {R"([{"op": "remove", "path": "/quizzes/warning/questions"}])",
         "content/usa/edition.json: quizzes.warning: missing field \"questions\""},
        {R"([{"op": "replace", "path": "/quizzes/warning/stars", "value": [30, 20]}])",
         "content/usa/edition.json: quizzes.warning: stars [30,20] must rise"},
        {R"([{"op": "replace", "path": "/quizzes/warning/stars", "value": [1, 20]}])",
         "content/usa/edition.json: quizzes.warning: stars [1,20] must rise"},
        {R"([{"op": "replace", "path": "/quizzes/regulatory/stars", "value": [8, 16]}])",
         "content/usa/edition.json: quizzes.regulatory: three stars from 16 is more than the quiz's 15 questions"},
        {R"([{"op": "replace", "path": "/quizzes/auxiliary/stars", "value": [8]}])",
         "content/usa/edition.json: quizzes.auxiliary: stars must be two integers"},
        {R"([{"op": "replace", "path": "/exam/longRun", "value": 30}])",
         "content/usa/edition.json: exam: long run 30 is not 10, 20, 50 or from 56 up"},
        {R"([{"op": "replace", "path": "/exam/longRun", "value": 90}])",
         "content/usa/edition.json: exam: long run 90 is more than the exam's 84 questions"},
        {R"([{"op": "replace", "path": "/results/heading", "value": 5}])",
         "content/usa/edition.json: results: field \"heading\" is not a string"},
        {R"([{"op": "replace", "path": "/categoryChoiceStars/tourist", "value": [18, 10]}])",
         "content/usa/edition.json: categoryChoiceStars.tourist: stars [18,10] must rise"},
        {R"([{"op": "remove", "path": "/texts/next"}])", "content/usa/edition.json: texts: missing field \"next\""},
        {R"([{"op": "remove", "path": "/texts/exam/lengths/3"}])",
         "content/usa/edition.json: texts.exam: \"lengths\" must be the captions of the four length buttons"},
        {R"([{"op": "remove", "path": "/texts/catalogue/categories/tourist"}])",
         "content/usa/edition.json: texts.catalogue.categories: missing field \"tourist\""},
        // A text our layouts show may not show nothing: empty, or only blanks.
        {R"([{"op": "replace", "path": "/texts/next", "value": ""}])",
         "content/usa/edition.json: texts: field \"next\" is empty"},
        {R"([{"op": "replace", "path": "/texts/categoryChoice/title", "value": " \u3000 "}])",
         "content/usa/edition.json: texts.categoryChoice: field \"title\" is blank"},
        {R"([{"op": "replace", "path": "/texts/exam/lengths/2", "value": ""}])",
         "content/usa/edition.json: texts.exam: length caption 3 is empty"},
        {R"([{"op": "replace", "path": "/texts/catalogue/categories/warning", "value": ""}])",
         "content/usa/edition.json: texts.catalogue.categories: field \"warning\" is empty"},
        {R"([{"op": "replace", "path": "/flag/caption", "value": ""}])",
         "content/usa/edition.json: flag: field \"caption\" is empty"},
        {R"([{"op": "replace", "path": "/results/heading", "value": "\t"}])",
         "content/usa/edition.json: results: field \"heading\" is blank"},
        {R"([{"op": "replace", "path": "/texts/exam/title", "value": "\ufeff\u200b"}])",
         "content/usa/edition.json: texts.exam: field \"title\" is blank"},
        {R"([{"op": "add", "path": "/quizzes/warning/bestScoreLabel", "value": ""}])",
         "content/usa/edition.json: quizzes.warning: field \"bestScoreLabel\" is empty"},
    };
    const json usa = json::parse(embedded("usa/edition.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        // patch returns a changed copy and leaves usa as it was, so the damage of one case does
        // not reach the next. A remove or replace on a path that does not exist throws a JSON
        // exception, which fails the test.
        const std::string damaged = usa.patch(json::parse(c.patch)).dump();
        const std::string message = loadError({{"usa/edition.json", damaged}});
        // A load that succeeds by mistake gives "", where the expected text cannot be found, so it
        // fails here too.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

// These faults are made by editing text: a parsed JSON object holds one value per key, so a patch
// could produce neither a repeated key nor broken syntax.
TEST(EditionFile, BadJsonOrAKeySaidTwiceNamesTheFile) {
    EXPECT_EQ(loadError({{"usa/edition.json", "{\"code\": 3,"}}).rfind("content/usa/edition.json: JSON:", 0), 0u);
    std::string twice = embedded("usa/edition.json");
    // The first brace opens the top-level object, so the new pair lands ahead of the existing
    // fields. "code" then stands twice in one object, first as 4 and later with the file's own
    // value.
    twice.insert(twice.find('{') + 1, "\"code\": 4,");
    const std::string message = loadError({{"usa/edition.json", twice}});
    // Checking the start and the fault separately leaves open what the message says between them.
    EXPECT_EQ(message.rfind("content/usa/edition.json: ", 0), 0u) << message;
    EXPECT_NE(message.find("key \"code\" appears twice"), std::string::npos) << message;
}

// What one edition claims another may not: the case's field of the China file takes the USA value.
TEST(EditionFile, TwoEditionsSharingANameOrCodeAreRefused) {
    struct Case {
        // A path ending in /- appends to the array, so China keeps its own device languages and
        // gains English. An add on an object, as for /default, sets the field whether or not it
        // was there.
        const char* patch;
        const char* message;
    } cases[] = {
        {R"([{"op": "replace", "path": "/code", "value": 3}])",
         "content/china/edition.json: top level: code 3 also used by content/usa/edition.json"},
        {R"([{"op": "replace", "path": "/suffix", "value": "en"}])",
         "content/china/edition.json: top level: suffix \"en\" also used by content/usa/edition.json"},
        {R"([{"op": "replace", "path": "/flag/button", "value": "ingles"}])",
         "content/china/edition.json: flag: flag button \"ingles\" also used by content/usa/edition.json"},
        {R"([{"op": "replace", "path": "/screens/exam", "value": "testeusa"}])",
         "content/china/edition.json: screens: screen \"testeusa\" also used by content/usa/edition.json"},
        {R"([{"op": "replace", "path": "/exam/quizScreenClass", "value": "perguntasTesteusa"}])",
         "content/china/edition.json: exam: class \"perguntasTesteusa\" also used by content/usa/edition.json"},
        {R"([{"op": "add", "path": "/deviceLanguages/-", "value": "English"}])",
         "content/china/edition.json: deviceLanguages: device language English also used by content/usa/edition.json"},
        {R"([{"op": "add", "path": "/default", "value": true}])",
         "content/china/edition.json: top level: \"default\" is also set by content/usa/edition.json"},
    };
    const std::string usa = embedded("usa/edition.json");
    const json china = json::parse(embedded("china/edition.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patch);
        const std::string damaged = china.patch(json::parse(c.patch)).dump();
        // The clash lies between two files, so both are loaded together. The expected messages
        // place the fault in the China file and give the USA file as the other holder.
        const std::string message = loadError({{"usa/edition.json", usa}, {"china/edition.json", damaged}});
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
    // China parsed and written out again without a patch has to load beside the USA file. This
    // shows that the round trip through json, which sorts the keys of an object, is not what the
    // cases above are refused for.
    EXPECT_EQ(loadError({{"usa/edition.json", usa}, {"china/edition.json", china.dump()}}), "");
}

}  // namespace
}  // namespace content
