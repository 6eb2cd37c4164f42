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
    // the first folder wins. C_1 and D_1 are only catalogued. drafts/ is no
    // edition, so its broken file is never read.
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

// The generator over the source content and a drawings folder of empty files,
// one per key of every edition, less those taken away and with those added.
GeneratorRun generateWithDrawings(const std::vector<std::string>& missing, const std::vector<std::string>& extra) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(SIGNQUIZ_SOURCE_DIR) / "content";
    const fs::path folder = testing_support::freshFolder();
    const fs::path drawings = folder / "drawings";
    fs::create_directories(drawings);
    std::vector<std::string> keys = extra;
    for (const SignAsset& sign : collectSignKeys(content).signs) keys.push_back(sign.key);
    for (const std::string& key : keys)
        if (std::find(missing.begin(), missing.end(), key) == missing.end())
            std::ofstream(drawings / (key + ".svg")) << "<svg/>";
    const fs::path log = folder / "log.txt";
    const std::string command = std::string("'") + SIGNQUIZ_ASSETS_TOOL + "' '" + content.string() + "' '" +
                                (folder / "out").string() + "' '" + drawings.string() + "' > '" + log.string() +
                                "' 2>&1";
    GeneratorRun run{std::system(command.c_str()) == 0, ""};
    std::ostringstream text;
    text << std::ifstream(log).rdbuf();
    run.output = text.str();
    run.succeeded = run.succeeded && fs::exists(folder / "out" / "flags" / "arabia.png");
    fs::remove_all(folder);
    return run;
}

// The build stops on a key without its drawing, and on a drawing without its key.
TEST(AssetGenerator, RefusesAKeyWithoutItsDrawingAndADrawingWithoutItsKey) {
    const GeneratorRun complete = generateWithDrawings({}, {});
    EXPECT_TRUE(complete.succeeded) << complete.output;
    EXPECT_NE(complete.output.find("arabic: 0 of 117 keys without a drawing"), std::string::npos) << complete.output;

    struct Case {
        std::vector<std::string> missing, extra;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{"AA_7"},
         {},
         {"arabic: 1 of 117 keys without a drawing",
          "content/arabic/warning.json: the sign key AA_7 has no drawing", "drawings/AA_7.svg"}},
        // One key of two editions is missing from both.
        {{"B_3"},
         {},
         {"content/portugal/regulatory.json: the sign key B_3 has no drawing",
          "content/spain/regulatory.json: the sign key B_3 has no drawing"}},
        {{}, {"ZZ_1"}, {"drawings/ZZ_1.svg: no content file names the sign key ZZ_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.front());
        const GeneratorRun run = generateWithDrawings(c.missing, c.extra);
        EXPECT_FALSE(run.succeeded);
        for (const std::string& message : c.messages) EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

TEST(CollectSignKeys, MissingContentFolderIsAnError) {
    EXPECT_THROW(collectSignKeys(kFixtures / "no_such_folder"), AssetContentError);
}

}  // namespace
}  // namespace tools
