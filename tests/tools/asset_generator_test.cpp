#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/app_session.hpp"
#include "tools/asset_keys.hpp"

namespace tools {
namespace {

using content::SignCategory;

const std::filesystem::path kFixtures = std::filesystem::path(SIGNQUIZ_FIXTURES) / "assets";

TEST(CollectSignKeys, OnePicturePerKeyWithTheCategoryOfItsBank) {
    SignKeyScan scan = collectSignKeys(kFixtures / "content");

    struct Expected {
        const char* key;
        SignCategory category;
        const char* edition;
    };
    // Sorted by key. B_1 is in two regulatory banks and under a warning panel:
    // the bank decides. B_2 is warning in portugal/ and regulatory in spain/:
    // the first folder wins. C_1 and D_1 are only catalogued. drafts/ holds no
    // edition.json, so it is no edition and its broken file is never read.
    const Expected expected[] = {
        {"B_1", SignCategory::regulatory, "portugal"}, {"B_2", SignCategory::warning, "portugal"},
        {"C_1", SignCategory::auxiliary, "spain"},     {"D_1", SignCategory::tourist, "spain"},
        {"X_1", SignCategory::warning, "china"},
    };
    ASSERT_EQ(scan.signs.size(), std::size(expected));
    for (size_t i = 0; i < scan.signs.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(scan.signs[i].key, expected[i].key);
        EXPECT_EQ(scan.signs[i].category, expected[i].category);
        EXPECT_EQ(scan.signs[i].edition, expected[i].edition);
    }

    // Only the two disagreements are reported, each naming both files.
    ASSERT_EQ(scan.notes.size(), 2u);
    EXPECT_NE(scan.notes[0].find("B_2: warning in portugal/warning.json, regulatory in spain/regulatory.json"),
              std::string::npos)
        << scan.notes[0];
    EXPECT_NE(scan.notes[1].find("B_1: regulatory in portugal/regulatory.json, warning in spain/catalogue.json"),
              std::string::npos)
        << scan.notes[1];
}

TEST(CollectSignKeys, UnreadableFileIsNamedWithItsEntry) {
    struct Case {
        const char* folder;
        const char* file;
        const char* entry;
        const char* fault;
    };
    const Case cases[] = {
        {"bad_json", "usa/warning.json", "JSON", "parse error"},
        {"bad_key", "usa/regulatory.json", "entry 2", "\"../E_2\" is not a sign key"},
        {"missing_sign", "usa/auxiliary.json", "entry 2", "missing field \"sign\""},
        {"bad_panel", "usa/catalogue.json", "entry 2", "unknown panel \"sinais\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        try {
            collectSignKeys(kFixtures / "broken" / c.folder);
            ADD_FAILURE() << "no error";
        } catch (const AssetContentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.entry), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

// The build refuses what the app would refuse at start, with the same message.
TEST(CheckContentFolder, PassesTheSourceContentAndRefusesWhatTheAppRefuses) {
    const std::filesystem::path source = std::filesystem::path(SIGNQUIZ_FIXTURES) / ".." / ".." / "content";
    EXPECT_NO_THROW(checkContentFolder(source));

    struct Case {
        const char* file;
        const char* text;  // null: the file is taken away
        const char* message;
    } cases[] = {
        {"usa/catalogue.json", nullptr, "content/usa/catalogue.json: file: is missing"},
        {"mexico/exam.json", "[]", "content/mexico/exam.json: file: joins 0 questions, the exam has 72"},
        {"usa/regulatory.json",
         "[{\"n\": 1, \"n\": 2, \"sign\": \"E_1\", \"right\": \"a\", \"wrong\": [\"b\",\"c\",\"d\"]}]",
         "content/usa/regulatory.json: entry 1: key \"n\" appears twice"},
        {"usa/edition.json", nullptr,
         "content/usa/edition.json: file: is missing, so content/usa/auxiliary.json belongs to no edition"},
        {"usa/exam.json", "[{\"bank\": \"warning\", \"from\": 1, \"to\": 54, \"authord\": true}]",
         "content/usa/exam.json: entry 1: unknown field \"authord\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path copy = testing_support::freshFolder() / "content";
        std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
        if (c.text)
            std::ofstream(copy / c.file, std::ios::binary) << c.text;
        else
            std::filesystem::remove(copy / c.file);
        try {
            checkContentFolder(copy);
            ADD_FAILURE() << "no error";
        } catch (const AssetContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        std::filesystem::remove_all(copy.parent_path());
    }
}

struct GeneratorRun {
    bool succeeded;
    std::string output;  // what it printed, both streams
};

// The generator over a content folder and an art folder holding an empty
// drawing for each name given (signs/<KEY>.svg, flags/<word>.svg), as the build runs it.
GeneratorRun generate(const std::filesystem::path& content, const std::vector<std::string>& drawings) {
    namespace fs = std::filesystem;
    const fs::path folder = testing_support::freshFolder();
    const fs::path art = folder / "art";
    for (const std::string& drawing : drawings) {
        fs::create_directories((art / drawing).parent_path());
        std::ofstream(art / drawing) << "<svg/>";
    }
    const fs::path log = folder / "log.txt";
    const std::string command = std::string("'") + SIGNQUIZ_ASSETS_TOOL + "' '" + content.string() + "' '" +
                                (folder / "out").string() + "' '" + art.string() + "' > '" + log.string() + "' 2>&1";
    GeneratorRun run{std::system(command.c_str()) == 0, ""};
    std::ostringstream text;
    text << std::ifstream(log).rdbuf();
    run.output = text.str();
    run.succeeded = run.succeeded && fs::exists(folder / "out" / "sounds" / "certo.wav");
    fs::remove_all(folder);
    return run;
}

// The drawings of every sign key and flag of a content folder, less those
// taken away and with those added.
std::vector<std::string> drawingsOf(const std::filesystem::path& content, const std::vector<std::string>& missing,
                                    const std::vector<std::string>& extra) {
    std::vector<std::string> all = extra;
    for (const SignAsset& sign : collectSignKeys(content).signs) all.push_back("signs/" + sign.key + ".svg");
    for (const auto& [edition, flags] : checkContentFolder(content))
        for (const auto& [flag, source] : flags) all.push_back("flags/" + flag + ".svg");
    std::erase_if(all, [&](const std::string& d) { return std::find(missing.begin(), missing.end(), d) != missing.end(); });
    return all;
}

const std::filesystem::path kContent = std::filesystem::path(SIGNQUIZ_SOURCE_DIR) / "content";

// The build stops on a sign key or a flag without its drawing, and on a drawing
// without its key or edition, naming the file that names it and the drawing to add.
TEST(AssetGenerator, RefusesANameWithoutItsDrawingAndADrawingWithoutItsName) {
    const GeneratorRun complete = generate(kContent, drawingsOf(kContent, {}, {}));
    EXPECT_TRUE(complete.succeeded) << complete.output;
    EXPECT_NE(complete.output.find("arabic: 0 of 117 keys without a drawing"), std::string::npos) << complete.output;

    struct Case {
        std::vector<std::string> missing, extra;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"signs/AA_7.svg"},
         {},
         {"arabic: 1 of 117 keys without a drawing",
          "content/arabic/warning.json: the sign key AA_7 has no drawing", "art/signs/AA_7.svg is missing"}},
        // One key of two editions is missing from both.
        {{"signs/B_3.svg"},
         {},
         {"content/portugal/regulatory.json: the sign key B_3 has no drawing",
          "content/spain/regulatory.json: the sign key B_3 has no drawing"}},
        {{}, {"signs/ZZ_1.svg"}, {"art/signs/ZZ_1.svg: no content file names the sign key ZZ_1"}},
        {{"flags/coreia.svg"},
         {},
         {"content/korea/edition.json: the flag coreia has no drawing: ", "art/flags/coreia.svg is missing"}},
        {{}, {"flags/atlantida.svg"}, {"art/flags/atlantida.svg: no edition file names the flag atlantida"}},
        // A sign and a flag missing at once are both reported.
        {{"signs/AA_7.svg", "flags/arabia.svg"},
         {},
         {"the sign key AA_7 has no drawing", "content/arabic/edition.json: the flag arabia has no drawing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        const GeneratorRun run = generate(kContent, drawingsOf(kContent, c.missing, c.extra));
        EXPECT_FALSE(run.succeeded);
        for (const std::string& message : c.messages) EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

// The edition that lives only in the tests is found by its folder alone: its
// flag is the one its edition file names, with no code knowing it.
TEST(AssetGenerator, FindsTheFixtureEditionsFlagFromItsEditionFile) {
    const std::filesystem::path editions = std::filesystem::path(SIGNQUIZ_FIXTURES) / "editions";
    const GeneratorRun complete = generate(editions, drawingsOf(editions, {}, {}));
    EXPECT_TRUE(complete.succeeded) << complete.output;

    const GeneratorRun flagless = generate(editions, drawingsOf(editions, {"flags/atlantida.svg"}, {}));
    EXPECT_FALSE(flagless.succeeded);
    EXPECT_NE(flagless.output.find("editions/atlantis/edition.json: the flag atlantida has no drawing: "),
              std::string::npos)
        << flagless.output;
    EXPECT_NE(flagless.output.find("art/flags/atlantida.svg is missing"), std::string::npos) << flagless.output;
}

TEST(CollectSignKeys, MissingContentFolderIsAnError) {
    EXPECT_THROW(collectSignKeys(kFixtures / "no_such_folder"), AssetContentError);
}

}  // namespace
}  // namespace tools
