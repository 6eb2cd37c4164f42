// The app on a data folder it cannot write, as a user meets it: the menu and a
// quiz run on the stored values, and nothing stored is replaced by a default
// once the disk takes writes again. Two windows on one folder never undo each
// other's progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/content_library.hpp"
#include "engine/process_state.hpp"
#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"
#include "support/app_session.hpp"
#include "support/disk_conditions.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::AppSession;
using Values = std::map<std::string, int32_t>;

// Opens a fresh store on the folder, so the values come from what reached the disk and not from
// the memory of a running app.
Values storedIn(const fs::path& dataDir) {
    platform::DebugLog log;
    platform::SettingsStore store(dataDir, log);
    return store.all();
}

// One way to make writes fail. An empty function from block means the case cannot run here, and
// the test then skips with the reason left in unavailable.
struct BlockCase {
    const char* name;
    // Refuses writes to the folder and returns how to lift that; sets
    // unavailable instead when this machine cannot make it so.
    std::function<std::function<void()>(const fs::path& dataDir, std::string& unavailable)> block;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// The guard sits in a shared_ptr because std::function needs a copyable callable, and it stays
// alive as long as the returned function does.
std::function<void()> readOnlyFolder(const fs::path& dataDir, std::string& unavailable) {
    auto readOnly = std::make_shared<testing_support::ReadOnlyFolder>(dataDir);
    unavailable = readOnly->unavailable();
    if (!unavailable.empty()) return {};
    return [readOnly] { readOnly->lift(); };
}

// Ignores both arguments: the limit is not tied to the folder, and the returned function is never
// empty, so this case does not skip.
std::function<void()> fullDisk(const fs::path&, std::string&) {
    auto limit = std::make_shared<testing_support::FileSizeLimit>(0);
    return [limit] { limit->lift(); };
}

class UnwritableDataFolder : public testing::TestWithParam<BlockCase> {
protected:
    void SetUp() override { dataDir_ = testing_support::freshFolder(); }
    // Owner permissions come back first, since entries cannot be removed from a folder without
    // write access. The error_code overloads keep a failed cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dataDir_, fs::perms::owner_all, ec);
        fs::remove_all(dataDir_, ec);
    }
    fs::path dataDir_;
};

TEST_P(UnwritableDataFolder, MenuAndQuizKeepTheStoredEditionMuteAndBestScore) {
    const Values stored = {{"lingua", 1}, {"mutado", 1}, {"pegoulingua", 2}, {"pontuacaoregula", 40}};
    {
        // The inner scope ends this store before the folder is blocked, so the four values are
        // written while writes still work.
        platform::DebugLog log;
        platform::SettingsStore store(dataDir_, log);
        for (const auto& [key, value] : stored) store.write(key, value);
    }
    std::string unavailable;
    std::function<void()> lift = GetParam().block(dataDir_, unavailable);
    if (!lift) GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << unavailable;
    {
        AppSession app({"--screen", "menu", "--data-dir", dataDir_.string()});
        app.run("frames 3");
        EXPECT_EQ(app.get("lingua"), 1);
        EXPECT_EQ(app.get("mutado"), 1);

        // One right answer in the Brazil regulatory quiz.
        app.run("load quizregula\nframes 2");
        const content::QuestionBank* bank =
            content::ContentLibrary::embedded().bank("brazil", content::SignCategory::regulatory);
        ASSERT_NE(bank, nullptr);
        // Asks the running quiz which question it drew, then finds the button showing the right
        // answer by its text, so the test depends on neither the draw nor the order of the
        // answers.
        const content::Question* q = bank->question(engine::drawerStatics("AleatorioRegulamentacao").field("pergunta"));
        ASSERT_NE(q, nullptr);
        json d = app.dump();
        std::string letter;
        for (const char* l : {"A", "B", "C", "D"})
            if (AppSession::text(d, std::string("alternativa") + l + "Texto") == q->right) letter = l;
        ASSERT_FALSE(letter.empty());
        ASSERT_EQ(app.run("tap bt" + letter + "\nframes 1"), "");
        EXPECT_EQ(app.get("pontuacaotemp"), 1);
        EXPECT_EQ(app.get("pontuacaoregula"), 40);
        app.run("wait 5\nload menu\nframes 2");

        // Writes must work again before quit, whose commit is the last chance for the values held
        // in memory to reach the disk.
        lift();
        EXPECT_EQ(app.run("quit"), "");
        EXPECT_FALSE(app.host().store().dirty());
    }
    // Comparing whole maps also catches an extra key or a value reset to a default: only the
    // round's score of 1 may be new, and the best score stays 40.
    Values expected = stored;
    expected["pontuacaotemp"] = 1;
    EXPECT_EQ(storedIn(dataDir_), expected);
}

INSTANTIATE_TEST_SUITE_P(, UnwritableDataFolder,
                         testing::Values(BlockCase{"ReadOnly", readOnlyFolder}, BlockCase{"FullDisk", fullDisk}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two windows of the app on one data folder.
class TwoWindows : public testing::Test {
protected:
    void SetUp() override {
        dataDir_ = testing_support::freshFolder();
        platform::DebugLog log;
        platform::SettingsStore store(dataDir_, log);
        store.write("lingua", 1);
        store.write("pegoulingua", 2);  // past the first run
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    // Another window that does what it is told and quits.
    void otherWindow(std::string_view commands) {
        AppSession other({"--screen", "menu", "--data-dir", dataDir_.string()});
        other.run(commands);
    }
    fs::path dataDir_;
};

// B, opened earlier, ends a run of 3 after A stored a best score of 16: B's
// result screen shows 16 as the best, and 16 stays stored.
TEST_F(TwoWindows, ALowerRunNeverUndoesTheOtherWindowsBestScore) {
    AppSession b({"--screen", "quizregula", "--data-dir", dataDir_.string()});
    b.run("frames 2");
    otherWindow("set pontuacaoregula 16");
    b.run("set pontuacaotemp 3\nframes 1");  // B's quiz still holds the best it read at start
    b.run("load resultado\nframes 1");
    EXPECT_EQ(b.text("pontos"), "3");
    EXPECT_THAT(b.text("recorde"), testing::EndsWith(" 16"));
    EXPECT_EQ(b.get("pontuacaoregula"), 16);
    EXPECT_EQ(storedIn(dataDir_).at("pontuacaoregula"), 16);
}

// What another window committed is on screen once this one has the focus again.
TEST_F(TwoWindows, FocusGainShowsTheEditionChosenInTheOtherWindow) {
    AppSession b({"--screen", "menu", "--data-dir", dataDir_.string()});
    b.run("frames 1\nfocus 0");
    otherWindow("set lingua 2");
    b.run("frames 1");
    EXPECT_EQ(b.get("lingua"), 1);  // not before it looks again
    b.run("focus 1\nframes 1");
    EXPECT_EQ(b.get("lingua"), 2);
}

}  // namespace
