#include "platform/settings_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/debug_log.hpp"
#include "platform/host.hpp"
#include "support/disk_conditions.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::FileModesObeyed;
using testing_support::FileSizeLimit;
using testing_support::SmallDisk;

using Values = std::map<std::string, int32_t>;

// Keys that would break a store that pasted them into SQL.
const Values trickyKeys = {
    {"lingua", 3},
    {"Lingua", -7},
    {"it's", 1},
    {"say \"hi\"", 2},
    {"'); DROP TABLE settings; --", 4},
    {"x' OR '1'='1", 5},
    {"", 6},
    {" two  spaces ", std::numeric_limits<int32_t>::max()},
    {"pontuacaotemp", std::numeric_limits<int32_t>::min()},
};

// A file that does not exist reads as an empty string, since the stream never opens. Comparisons
// of journals rely on this: an absent "-wal" before and an absent one after are equal.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are in the file before the next step opens it. The folder must already exist.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Straight to the file, past the store.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    // The main file alone, as it would read were its journals lost.
    static std::unique_ptr<RawDb> mainFileOnly(const fs::path& file) {
        return std::unique_ptr<RawDb>(
            new RawDb("file:" + file.string() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI));
    }
    ~RawDb() { sqlite3_close(db_); }
    // Closes as a killed process would leave it: what is only in the -wal stays there.
    void closeLeavingWal() {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Takes several statements separated by semicolons. ASSERT_EQ needs a function returning void,
    // and a failure leaves only this function: the calling test is marked failed but goes on.
    void exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    // Gives the first column of the first row as text, so integers come back as "1" or "2". A
    // statement that does not compile and one that yields no row both give "(error)", which
    // matches no value the tests expect.
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "(error)";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Needed on the failure path too, where the statement is null and this does nothing.
        // sqlite3_close refuses to close a connection that still has an open statement.
        sqlite3_finalize(stmt);
        return out;
    }
    // Values are taken as text so that rows the store would not accept as integers, such as 'abc',
    // can be compared as they stand. Keys are built from their byte length, not up to the first
    // zero byte.
    std::map<std::string, std::string> rows() {
        std::map<std::string, std::string> out;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out[std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    RawDb(const std::string& uri, int flags) { sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr); }
    sqlite3* db_ = nullptr;
};

// Puts expected values in the form RawDb::rows() returns: {"Lingua", -7} becomes {"Lingua", "-7"}.
std::map<std::string, std::string> asText(const Values& values) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : values) out[key] = std::to_string(value);
    return out;
}

// Gives each test a folder of its own and takes it away afterwards. The data folder inside is only
// named, not made, so a test that opens a store straight away also checks that the store creates
// it.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test has a slash in its name, as in "KeepsEveryValueAsData/Commit". Left
        // in, it would split the folder name into two levels, so it becomes an underscore below.
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes that run at the same time apart. An id can come
        // round again, hence the removal of any leftover folder before this one is made.
        root_ = fs::temp_directory_path() / ("settings_store_test_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        dataDir_ = root_ / "data";
        file_ = dataDir_ / "settings.db";
    }
    void TearDown() override {
        // Tests may leave files or folders without permissions, and those could not be emptied or
        // removed. Owner rights are added back first, and errors go into ec so that a failed
        // cleanup throws nothing.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // Opens the file as the next start of the app would and returns what it reads. It also expects
    // an empty log, so each use checks that the session before left a file that opens without
    // complaint.
    Values reopened() {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        EXPECT_EQ(log.all(), std::vector<std::string>{});
        return store.all();
    }

    // One line, in the store's voice, naming the file and what went wrong.
    static void expectOneReport(DebugLog& log, const fs::path& file, const std::string& what) {
        // Takes the lines out of the log, so a later takeNew() in the same test sees only what was
        // reported after this point.
        const std::vector<std::string> lines = log.takeNew();
        // Must be an ASSERT: with no line in the log, lines[0] below would not exist.
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        // rfind with position 0 can match only at the very start, which makes it a test for the
        // prefix.
        EXPECT_EQ(lines[0].rfind("settings: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(what), std::string::npos) << lines[0];
    }

    // A commit and the timed retries while the file cannot be written: nothing
    // is stored, and only the first failure was reported.
    static void expectQuietRetries(SettingsStore& store, DebugLog& log) {
        // An explicit commit carries no time, so the first timed call after it may only start the
        // two-second wait. That is why there are two: the call at 60.0 comes ten seconds after the
        // one at 50.0 and is due either way.
        store.commit();
        store.commitIfDue(50.0);
        store.commitIfDue(60.0);
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }

    // root_ is what gets removed at the end. dataDir_ and file_ lie below it, and the unwritable
    // cases point them elsewhere inside it before the store opens.
    fs::path root_, dataDir_, file_;
};

// Without a folder the store works in memory alone. The dirty flag must still behave as it does
// with a file: set by a change, cleared by commit, and untouched by writing a value that is
// already there.
TEST(SettingsStoreMemory, ReadsZeroUntilWrittenAndCommitsNothing) {
    DebugLog log;
    SettingsStore store(log);
    EXPECT_EQ(store.read("lingua"), 0);
    EXPECT_FALSE(store.dirty());
    for (const auto& [key, value] : trickyKeys) store.write(key, value);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.read("lingua"), 3);
    EXPECT_EQ(store.read("Lingua"), -7);
    // Keys differ by case: "lingua" holds 3 and "Lingua" holds -7, while this spelling was never
    // written and reads 0. The comparison of all() below also shows that reading a missing key
    // does not add it.
    EXPECT_EQ(store.read("LINGUA"), 0);
    EXPECT_EQ(store.all(), trickyKeys);
    store.commit();
    EXPECT_FALSE(store.dirty());
    store.write("lingua", 3);  // unchanged: nothing new to commit
    EXPECT_FALSE(store.dirty());
    store.write("mutado", 0);  // a new key is a change even at 0
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.all().count("mutado"), 1u);
    EXPECT_EQ(log.all(), std::vector<std::string>{});
}

// Values can reach the file by an explicit commit or by the store's destructor alone. Both ways
// must leave the same rows.
struct PersistCase {
    const char* name;
    bool commitBeforeClose;
};
// GoogleTest finds PrintTo by its argument's type and uses it in failure messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const PersistCase& c, std::ostream* os) { *os << c.name; }


class SettingsStoreRestart : public SettingsStoreTest, public testing::WithParamInterface<PersistCase> {};

TEST_P(SettingsStoreRestart, KeepsEveryValueAsData) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);  // also creates the missing folder
        EXPECT_EQ(store.read("lingua"), 0);
        for (const auto& [key, value] : trickyKeys) store.write(key, value);
        if (GetParam().commitBeforeClose) {
            store.commit();
            EXPECT_FALSE(store.dirty());
        }
        EXPECT_EQ(log.all(), std::vector<std::string>{});
    }
    EXPECT_EQ(reopened(), trickyKeys);
    {
        RawDb raw(file_);
        EXPECT_EQ(raw.text("PRAGMA user_version"), "1");
        EXPECT_EQ(raw.text("PRAGMA journal_mode"), "delete");
        EXPECT_EQ(raw.rows(), asText(trickyKeys));
    }
    // A second session changes a stored key and adds one.
    Values expected = trickyKeys;
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 9);
        store.write("mutado", 1);
        if (GetParam().commitBeforeClose) store.commit();
    }
    expected["lingua"] = 9;
    expected["mutado"] = 1;
    EXPECT_EQ(reopened(), expected);
}

// The empty prefix leaves the suite's name as it is, and the lambda turns each case's name into
// the test's suffix. Those names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SettingsStoreRestart,
                         testing::Values(PersistCase{"Commit", true}, PersistCase{"DestructorOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, CrashKeepsExactlyTheCommittedValues) {
    EXPECT_EXIT(
        {
            DebugLog log;
            auto* store = new SettingsStore(dataDir_, log);  // never destroyed: the process dies
            store->write("kept", 1);
            store->write("changed", 2);
            store->commit();
            store->write("changed", 3);
            store->write("lost", 4);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    // The main file holds the commit by itself: no journal is needed to read it.
    EXPECT_FALSE(fs::exists(fs::path(file_) += "-wal"));
    EXPECT_EQ(RawDb::mainFileOnly(file_)->rows(), asText(Values{{"kept", 1}, {"changed", 2}}));
    EXPECT_EQ(reopened(), (Values{{"kept", 1}, {"changed", 2}}));
}

TEST_F(SettingsStoreTest, CommitIfDueWaitsTwoSecondsBetweenAttempts) {
    DebugLog log;
    SettingsStore store(dataDir_, log);
    // Stays open beside the store. In WAL mode a reader sees each commit as soon as it is made,
    // without the store having to close.
    RawDb raw(file_);
    const auto onDisk = [&] { return raw.text("SELECT value FROM settings WHERE key = 'a'"); };

    store.commitIfDue(100.0);  // nothing dirty: not an attempt
    store.write("a", 1);
    // Commits although only half a second has passed since the previous call, because that call
    // found nothing dirty. The wait now counts from 100.5.
    store.commitIfDue(100.5);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(onDisk(), "1");

    store.write("a", 2);
    // 102.49 is 1.99 seconds after the attempt at 100.5, just short of the two seconds, so the
    // value stays in memory.
    for (double now : {101.0, 102.49}) {
        store.commitIfDue(now);
        EXPECT_TRUE(store.dirty()) << now;
    }
    EXPECT_EQ(onDisk(), "1");
    // Exactly 2.0 seconds after 100.5: the limit itself is already due.
    store.commitIfDue(102.5);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(onDisk(), "2");

    // An idle clean spell is not an attempt: the next write commits at once.
    store.commitIfDue(110.0);
    store.write("a", 3);
    store.commitIfDue(110.1);
    EXPECT_EQ(onDisk(), "3");

    // An explicit commit counts as an attempt too.
    store.write("a", 4);
    store.commit();
    // The explicit commit is timed from this call, the first that brings a clock value. Had it not
    // counted, the last attempt would be the one at 110.1, and the call at 121.0 would be 10.9
    // seconds later and commit. Instead 121.0 is one second in and waits, and 122.0 is two seconds
    // in and writes.
    store.commitIfDue(120.0);
    store.write("a", 5);
    store.commitIfDue(121.0);
    EXPECT_TRUE(store.dirty());
    store.commitIfDue(122.0);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(onDisk(), "5");
    EXPECT_EQ(log.all(), std::vector<std::string>{});
}

// damage plants a broken file at the given path before any store is opened on it, and
// sqliteMessage is the text of SQLite's own error that the report must carry.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    const char* sqliteMessage;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }


class SettingsStoreDamage : public SettingsStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SettingsStoreDamage, IsSetAsideOnceAndStartsWithDefaults) {
    fs::create_directories(dataDir_);
    GetParam().damage(file_);
    // Read before the store opens, since opening moves the damaged file away and puts a new one in
    // its place.
    const std::string damaged = readFile(file_);
    // Appending with += adds to the file name itself, where / would start a new path element. The
    // copy of file_ keeps the member unchanged.
    const std::string damagedWal = readFile(fs::path(file_) += "-wal");
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, GetParam().sqliteMessage);
        EXPECT_EQ(store.all(), Values{});
        EXPECT_EQ(store.read("lingua"), 0);
        // Not committed explicitly: the destructor has to store it in the new file, which the
        // reopening below confirms.
        store.write("lingua", 4);
    }
    EXPECT_EQ(readFile(fs::path(file_) += ".corrupt"), damaged);
    EXPECT_EQ(readFile(fs::path(file_) += ".corrupt-wal"), damagedWal);
    EXPECT_EQ(reopened(), (Values{{"lingua", 4}}));  // and no second report
}

// Repeats a 22-byte text until at least 8192 bytes are reached, which takes 373 rounds and gives
// 8206 bytes. The start of the file is therefore not a SQLite header.
void garbage(const fs::path& file) {
    std::string bytes;
    while (bytes.size() < 8192) bytes += "not a database at all ";
    writeFile(file, bytes);
    // A journal lying beside the damaged file belongs to it, so it has to move along and must not
    // be applied to the new database.
    writeFile(fs::path(file) += "-wal", "stale journal");
}

// Starts from a real database so that its header stays valid: SQLite recognises the file and only
// then finds pages missing, a different error from the one for garbage.
void truncatedDb(const fs::path& file) {
    {
        DebugLog log;
        SettingsStore store(file.parent_path(), log);
        for (int i = 0; i < 500; ++i) store.write("key number " + std::to_string(i), i);
    }
    const auto size = fs::file_size(file);
    // With more than 16384 bytes before the cut, over 8192 remain. The header survives while many
    // of the pages it counts on are gone.
    ASSERT_GT(size, 4u * 4096);
    fs::resize_file(file, size / 2);
}

INSTANTIATE_TEST_SUITE_P(, SettingsStoreDamage,
                         testing::Values(DamageCase{"GarbageBytes", garbage, "file is not a database"},
                                         DamageCase{"TruncatedDb", truncatedDb,
                                                    "database disk image is malformed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every damaged file found is kept with its journal: a later one never takes
// the place of an earlier copy.
TEST_F(SettingsStoreTest, EveryDamagedFileIsKeptBesideTheEarlierCopies) {
    fs::create_directories(dataDir_);
    // The first copy has no number and the next ones count from 2. A journal's suffix comes after
    // the number, as in "settings.db.corrupt.2-wal".
    const std::vector<std::string> asides = {"settings.db.corrupt", "settings.db.corrupt.2", "settings.db.corrupt.3"};
    for (size_t i = 0; i < asides.size(); ++i) {
        const std::string bytes = std::string(8192, static_cast<char>('a' + i));
        // From the second round on this overwrites the sound database that the store made in the
        // round before, so the store again meets a damaged file where its own was.
        writeFile(file_, bytes);
        writeFile(fs::path(file_) += "-wal", "journal " + std::to_string(i));
        DebugLog log;
        SettingsStore store(dataDir_, log);
        // The report has to name the copy, not just the original, so that the user can tell which
        // of several files holds the old bytes.
        expectOneReport(log, dataDir_ / asides[i], "file is not a database");
        store.write("lingua", static_cast<int32_t>(i + 1));
    }
    // Checked only after all rounds, when a later copy that had replaced an earlier one would
    // show. The fill bytes differ for each round, 'a', 'b' and 'c'.
    for (size_t i = 0; i < asides.size(); ++i) {
        EXPECT_EQ(readFile(dataDir_ / asides[i]), std::string(8192, static_cast<char>('a' + i))) << asides[i];
        EXPECT_EQ(readFile(dataDir_ / (asides[i] + "-wal")), "journal " + std::to_string(i)) << asides[i];
    }
    // Only the last round's value is left, i + 1 = 3 for i = 2: each damaged file starts the
    // settings from nothing.
    EXPECT_EQ(reopened(), (Values{{"lingua", 3}}));
}

// Carries the store's own version number, 1, so the version alone does not give it away. The
// columns are name and n where the store uses key and value, so reading fails on a missing column.
constexpr const char* kOtherShapeSql =
    "CREATE TABLE settings(name TEXT, n INTEGER); INSERT INTO settings VALUES('a', 1); PRAGMA user_version = 1";

// setAside tells the two outcomes apart: the file is either completed in place or moved to
// ".corrupt" and replaced.
struct ForeignSchemaCase {
    const char* name;
    const char* sql;  // run on a fresh file
    bool setAside;
    const char* what;
};
void PrintTo(const ForeignSchemaCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreForeignSchema : public SettingsStoreTest, public testing::WithParamInterface<ForeignSchemaCase> {};

// A sound database that is not laid out as ours: without any table the table
// is made; another program's tables, or a settings table of another shape, and
// the file is set aside. Either way what the app writes is stored from then on.
TEST_P(SettingsStoreForeignSchema, IsReportedOnceAndWrittenFromThenOn) {
    fs::create_directories(dataDir_);
    // The temporary connection closes at the end of this statement, so the bytes read next are
    // those of a finished file.
    RawDb(file_).exec(GetParam().sql);
    const std::string before = readFile(file_);
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, GetParam().what);
        EXPECT_EQ(store.all(), Values{});
        store.write("lingua", 5);
        store.commit();
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }
    EXPECT_EQ(fs::exists(fs::path(file_) += ".corrupt"), GetParam().setAside);
    if (GetParam().setAside) {
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(readFile(fs::path(file_) += ".corrupt") == before) << "the copy set aside differs from the file";
    }
    EXPECT_EQ(reopened(), (Values{{"lingua", 5}}));
}

INSTANTIATE_TEST_SUITE_P(
    , SettingsStoreForeignSchema,
    testing::Values(ForeignSchemaCase{"NoTables", "PRAGMA user_version = 1", false, "has no settings table"},
                    ForeignSchemaCase{"AnotherProgramsTables",
                                      "CREATE TABLE other(x); CREATE TABLE sqlitely(y); INSERT INTO other VALUES(1)",
                                      true, "another program's tables and no settings table (its tables: other, "
                                            "sqlitely)"},
                    ForeignSchemaCase{"SettingsTableOfAnotherShape", kOtherShapeSql, true, "no such column"},
                    ForeignSchemaCase{"SettingsTableWithoutAUniqueKey",
                                      "CREATE TABLE settings(key TEXT, value INTEGER); PRAGMA user_version = 1", true,
                                      "ON CONFLICT clause does not match"}),
    [](const auto& info) { return std::string(info.param.name); });

// block gets the data folder by reference because a case may have to move it to a place that
// cannot be written. An empty returned function means the condition could not be set up.
struct UnwritableCase {
    const char* name;
    // Makes the data folder unwritable and returns how to undo it; sets
    // unavailable instead when this machine cannot make it so.
    std::function<std::function<void()>(const fs::path& root, fs::path& dataDir, std::string& unavailable)> block;
    const char* what;
};
void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }


class SettingsStoreUnwritable : public SettingsStoreTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(SettingsStoreUnwritable, KeepsValuesInMemoryAndPersistsOnceWritable) {
    std::string unavailable;
    const std::function<void()> unblock = GetParam().block(root_, dataDir_, unavailable);
    if (!unblock) GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << unavailable;
    // The data folder may have been moved by block, and the report is checked against this path.
    file_ = dataDir_ / "settings.db";
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, GetParam().what);
        store.write("lingua", 2);
        store.write("mutado", 1);
        expectQuietRetries(store, log);
        EXPECT_EQ(store.read("lingua"), 2);

        unblock();
        // Called directly, since a timed commit might still be waiting out its two seconds. The
        // log must stay empty after it: the recovery adds no line of its own.
        store.commit();
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }
    EXPECT_EQ(reopened(), (Values{{"lingua", 2}, {"mutado", 1}}));
}

// With a regular file as its parent, the data folder cannot be created. Undoing removes the
// blocker, after which the store has to make both missing folder levels itself. The path is
// captured by value because the lambda outlives this function.
std::function<void()> underRegularFile(const fs::path& root, fs::path& dataDir, std::string&) {
    const fs::path blocker = root / "blocker";
    writeFile(blocker, "a file where a folder should be");
    dataDir = blocker / "data";
    return [blocker] { fs::remove(blocker); };
}

// Read-only for this thread even as root: the folder's mode is obeyed.
std::function<void()> readOnlyFolder(const fs::path&, fs::path& dataDir, std::string& unavailable) {
    fs::create_directories(dataDir);
    // Shared because std::function must be copyable, and the returned lambda has to keep the guard
    // alive until the test calls it.
    auto readOnly = std::make_shared<testing_support::ReadOnlyFolder>(dataDir);
    unavailable = readOnly->unavailable();
    if (!unavailable.empty()) return {};
    return [readOnly] { readOnly->lift(); };
}

INSTANTIATE_TEST_SUITE_P(, SettingsStoreUnwritable,
                         testing::Values(UnwritableCase{"FolderUnderRegularFile", underRegularFile, "Not a directory"},
                                         UnwritableCase{"ReadOnlyFolder", readOnlyFolder,
                                                        "unable to open database file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that refuses writes to a data folder that already holds stored
// values: set up before they are stored, imposed before the app starts, lifted
// while it runs. Each says why when this machine cannot make it so.
class Refusal {
public:
    // Cases are held and destroyed through a pointer to this base.
    virtual ~Refusal() = default;
    // An empty string means the condition is in place, any other text is the reason for skipping.
    virtual std::string prepare(const fs::path&) { return {}; }
    virtual std::string impose(const fs::path& dataDir) = 0;
    virtual void lift() = 0;
};

class ReadOnly : public Refusal {
public:
    // With fileToo false only the folder refuses writes. That is enough to stop SQLite from making
    // its journal beside a database that is itself still writable.
    explicit ReadOnly(bool fileToo) : fileToo_(fileToo) {}
    std::string impose(const fs::path& dataDir) override {
        readOnly_ = std::make_unique<testing_support::ReadOnlyFolder>(
            dataDir, fileToo_ ? dataDir / "settings.db" : fs::path());
        return readOnly_->unavailable();
    }
    void lift() override {
        // Leaves a lift without an earlier impose harmless.
        if (readOnly_) readOnly_->lift();
    }

private:
    bool fileToo_;
    std::unique_ptr<testing_support::ReadOnlyFolder> readOnly_;
};

class FullSmallDisk : public Refusal {
public:
    std::string prepare(const fs::path& dataDir) override {
        // Made before the values are stored, because they have to lie on this disk when it is
        // filled later.
        disk_ = std::make_unique<SmallDisk>(dataDir);
        return disk_->unavailable();
    }
    std::string impose(const fs::path&) override {
        disk_->fill();
        return {};
    }
    // Only makes room again. The disk itself stays until this object goes at the end of the test,
    // so the final reopening still finds the file on it.
    void lift() override { disk_->drain(); }

private:
    std::unique_ptr<SmallDisk> disk_;
};

// No file may grow at all: as full as a disk gets, and possible anywhere.
class NoRoomToGrow : public Refusal {
public:
    std::string impose(const fs::path&) override {
        limit_ = std::make_unique<FileSizeLimit>(0);
        return {};
    }
    void lift() override { limit_.reset(); }

private:
    std::unique_ptr<FileSizeLimit> limit_;
};

// Holds a function instead of a Refusal because the cases are created when tests are registered
// and are copied, while each run needs a fresh Refusal that it alone owns.
struct RefusalCase {
    const char* name;
    std::function<std::unique_ptr<Refusal>()> make;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreRefusingDisk : public SettingsStoreTest, public testing::WithParamInterface<RefusalCase> {};

// The stored values are read although the file cannot be written, so the app
// never runs on defaults that would later replace them; what the user changes
// meanwhile is kept in memory and written once the disk takes it.
TEST_P(SettingsStoreRefusingDisk, StoredValuesAreReadKeptAndOnlyChangesWritten) {
    const Values stored = {{"lingua", 1}, {"mutado", 1}, {"pontuacaoregula", 40}};
    std::unique_ptr<Refusal> refusal = GetParam().make();
    if (std::string why = refusal->prepare(dataDir_); !why.empty())
        GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << why;
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        for (const auto& [key, value] : stored) store.write(key, value);
    }
    ASSERT_FALSE(fs::exists(fs::path(file_) += "-wal"));  // closed cleanly: nothing in a journal
    if (std::string why = refusal->impose(dataDir_); !why.empty()) {
        refusal->lift();
        GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << why;
    }
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        EXPECT_EQ(store.all(), stored);
        store.write("mutado", 1);  // what the menu writes every frame
        EXPECT_FALSE(store.dirty());
        store.write("lingua", 2);
        store.write("pontuacaoadvert", 7);
        // Reported once, when the file is opened or at the latest when the first commit fails.
        store.commit();
        EXPECT_TRUE(store.dirty());
        expectOneReport(log, file_, "cannot");
        expectQuietRetries(store, log);

        refusal->lift();
        store.commit();
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }
    EXPECT_EQ(reopened(), (Values{{"lingua", 2}, {"mutado", 1}, {"pontuacaoregula", 40}, {"pontuacaoadvert", 7}}));
}

INSTANTIATE_TEST_SUITE_P(
    , SettingsStoreRefusingDisk,
    testing::Values(RefusalCase{"ReadOnlyFolder", [] { return std::make_unique<ReadOnly>(false); }},
                    RefusalCase{"ReadOnlyFolderAndFile", [] { return std::make_unique<ReadOnly>(true); }},
                    RefusalCase{"FullSmallDisk", [] { return std::make_unique<FullSmallDisk>(); }},
                    RefusalCase{"NoRoomToGrow", [] { return std::make_unique<NoRoomToGrow>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing of the file can be read at start: what the app writes meanwhile was
// written on defaults, so once the file opens its stored values win and only
// keys it lacks are added.
TEST_F(SettingsStoreTest, UnreadableFileIsNotOverwrittenByWhatWasWrittenOnDefaults) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 1);
        store.write("mutado", 1);
    }
    fs::permissions(file_, fs::perms::none);
    auto modes = std::make_unique<FileModesObeyed>();
    // Two checks are needed: the helper may say it cannot work here, and the file may still open
    // in spite of it. In either case the store would not meet an unreadable file.
    if (!modes->unavailable().empty()) GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << modes->unavailable();
    if (std::ifstream(file_)) GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: a file of mode 0000 is still readable";
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, "cannot open");
        EXPECT_EQ(store.all(), Values{});
        store.write("lingua", 3);  // the menu's default for "no edition stored"
        store.write("pontuacaotemp", 2);
        store.commit();
        // Without having read the file the store may not write to it, so the changes wait in
        // memory.
        EXPECT_TRUE(store.dirty());

        modes.reset();
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
        // Now the file opens and is merged with memory. Stored "lingua" 1 beats the 3 written on
        // defaults, while "pontuacaotemp" is not in the file and is added as 2.
        store.commit();
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(store.all(), (Values{{"lingua", 1}, {"mutado", 1}, {"pontuacaotemp", 2}}));
    }
    EXPECT_EQ(reopened(), (Values{{"lingua", 1}, {"mutado", 1}, {"pontuacaotemp", 2}}));
}

TEST_F(SettingsStoreTest, FullDiskKeepsValuesAndRetries) {
    Values expected = {{"lingua", 1}};
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 1);
        store.commit();
        ASSERT_FALSE(store.dirty());

        // No file may grow past 16384 bytes. The keys below are 55 to 58 bytes long, so 2000 of
        // them need over 110000 bytes and cannot fit.
        FileSizeLimit full(16 * 1024);
        for (int i = 0; i < 2000; ++i) {
            const std::string key = "a key long enough to fill the journal quickly, number " + std::to_string(i);
            store.write(key, i);
            expected[key] = i;
        }
        // All 2000 keys fail together, and the failure gives one line, not one for each key.
        store.commit();
        EXPECT_TRUE(store.dirty());
        const std::vector<std::string> lines = log.takeNew();
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_EQ(lines[0].rfind("settings: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(file_.string()), std::string::npos) << lines[0];
        // SQLite words a failed write in either way, depending on how the system reported it, so
        // both are accepted.
        EXPECT_TRUE(lines[0].find("disk I/O error") != std::string::npos ||
                    lines[0].find("database or disk is full") != std::string::npos)
            << lines[0];
        store.commitIfDue(10.0);
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
        // The failed commit must cost nothing in memory: every value can still be read and is
        // still there for the next attempt.
        EXPECT_EQ(store.all(), expected);

        full.lift();
        store.commit();
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }
    EXPECT_EQ(reopened(), expected);
}

// Another process holding the file: its values are still read, and what
// changes meanwhile is written once the file frees.
TEST_F(SettingsStoreTest, LockedFileIsReadAndWrittenWhenItFrees) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 1);
        store.write("mutado", 1);
    }
    auto holder = std::make_unique<RawDb>(file_);
    // In this locking mode the connection keeps its lock after COMMIT, so the file stays locked
    // with no transaction open until the connection closes.
    holder->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, "database is locked");
        EXPECT_EQ(store.all(), (Values{{"lingua", 1}, {"mutado", 1}}));
        store.write("lingua", 3);
        store.commit();
        EXPECT_TRUE(store.dirty());

        // Closing the connection gives up the lock.
        holder.reset();
        store.commit();
        EXPECT_FALSE(store.dirty());
        // Here the change to 3 beats the stored 1, unlike with an unreadable file: the stored
        // values had been read, so the write was a real change and not a default.
        EXPECT_EQ(store.all(), (Values{{"lingua", 3}, {"mutado", 1}}));
        EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
    }
    EXPECT_EQ(reopened(), (Values{{"lingua", 3}, {"mutado", 1}}));
}

TEST_F(SettingsStoreTest, FolderDeletedWhileRunningIsWrittenAfresh) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 5);
        store.commit();
        // The store still has the file open, and on POSIX systems writes to a deleted file go on
        // succeeding. It therefore has to notice the loss itself, or the next commit would vanish
        // with the file.
        fs::remove_all(dataDir_);
        store.write("mutado", 1);
        store.commit();
        EXPECT_FALSE(store.dirty());
        expectOneReport(log, file_, "deleted");
    }
    // Everything, not only what changed after the loss.
    EXPECT_EQ(reopened(), (Values{{"lingua", 5}, {"mutado", 1}}));
}

TEST_F(SettingsStoreTest, RowsThatAreNotIntegersReadZeroAndAreNamed) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("good", 1);
    }
    {
        RawDb raw(file_);
        // 4294967296 is 2 to the power 32, too large for int32_t, and its low 32 bits are all
        // zero. Cutting it down would give a plausible 0, so it has to be refused and named like
        // the word.
        raw.exec("INSERT INTO settings VALUES ('words', 'abc'), ('huge', 4294967296)");
    }
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        EXPECT_EQ(store.all(), (Values{{"good", 1}}));
        const std::vector<std::string> lines = log.all();
        ASSERT_EQ(lines.size(), 2u) << testing::PrintToString(lines);
        // The two lines may come in either order, so each key is looked for in both.
        for (const char* key : {"\"words\"", "\"huge\""}) {
            const bool named = lines[0].find(key) != std::string::npos || lines[1].find(key) != std::string::npos;
            EXPECT_TRUE(named) << key;
        }
        for (const std::string& line : lines) EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
        store.write("words", 7);
    }
    RawDb raw(file_);
    // Writing "words" replaced its unusable row. "huge" was never written and keeps its value, so
    // a row the store cannot read is not lost.
    EXPECT_EQ(raw.rows(), (std::map<std::string, std::string>{{"good", "1"}, {"words", "7"}, {"huge", "4294967296"}}));
}

TEST_F(SettingsStoreTest, FileOfAnUnknownSchemaIsReadButNeverWritten) {
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        store.write("lingua", 1);
    }
    // One above the version the store writes itself, with the table unchanged, so the number alone
    // must stop the writing.
    RawDb(file_).exec("PRAGMA user_version = 2");
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        expectOneReport(log, file_, "schema version 2");
        EXPECT_EQ(store.read("lingua"), 1);
        store.write("lingua", 8);
        store.commit();
        // The new value holds for this session only, while the file keeps 1.
        EXPECT_EQ(store.read("lingua"), 8);
    }
    // Opened after the store is gone, so this also shows that the destructor wrote nothing.
    RawDb raw(file_);
    EXPECT_EQ(raw.text("PRAGMA user_version"), "2");
    EXPECT_EQ(raw.rows(), (std::map<std::string, std::string>{{"lingua", "1"}}));
}

// ---- Faults that once lost what the learner had done ------------------------

using Sharing = SettingsStore::Sharing;
constexpr const char* kBest = "pontuacaoregula";

// Every file in the folder, with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) out[entry.path().filename().string()] = readFile(entry.path());
    return out;
}

void store(const fs::path& dataDir, const Values& values) {
    DebugLog log;
    SettingsStore store(dataDir, log);
    for (const auto& [key, value] : values) store.write(key, value);
}

// Stored in a process that is then killed.
void storedThenKilled(const fs::path& dataDir, const Values& values) {
    const pid_t child = fork();
    if (child == 0) {
        DebugLog log;
        auto* store = new SettingsStore(dataDir, log);  // never destroyed: the process dies
        for (const auto& [key, value] : values) store->write(key, value);
        store->commit();
        store->write("unsaved", 1);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void insert(RawDb& raw, const Values& values) {
    for (const auto& [key, value] : values)
        raw.exec("INSERT OR REPLACE INTO settings VALUES('" + key + "', " + std::to_string(value) + ")");
}

// As the earlier build left a file when it was killed: in WAL mode, some
// values only in the -wal, and a -shm beside it.
void earlierBuildKilled(const fs::path& file, const Values& inMainFile, const Values& onlyInWal) {
    fs::create_directories(file.parent_path());
    RawDb raw(file);
    raw.exec("PRAGMA journal_mode = WAL");
    raw.exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL); PRAGMA user_version = 1");
    insert(raw, inMainFile);
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    insert(raw, onlyInWal);
    raw.closeLeavingWal();
}

// What an earlier read-only run leaves: a journal of mode 0444.
void readOnlyJournal(const fs::path& file) {
    for (const char* companion : {"-wal", "-shm"})
        fs::permissions(fs::path(file) += companion,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

struct Arranged {
    std::vector<std::shared_ptr<void>> keep;  // held while the case runs
    std::function<void()> meanwhile;          // while the store runs, before its next commit
    std::string unavailable;                  // why this machine cannot make the case
};

struct StoreFault {
    const char* name;
    std::function<Arranged(const fs::path& file)> arrange;
    Values found;          // what the store reads at start
    const char* reported;  // in the one line reported at start; empty: none
    Values after;          // in the store and in the main file once the learner's change is committed
    std::map<std::string, std::string> setAside;  // name -> the file found at start that it keeps
    const char* recovered = "";  // in the one line reported at that commit; empty: none
};
void PrintTo(const StoreFault& c, std::ostream* os) { *os << c.name; }

class SettingsStoreFault : public SettingsStoreTest, public testing::WithParamInterface<StoreFault> {};

// The learner scores 3 in a quiz and picks edition 5; the first commit after
// the fault is gone lands in the main file, and every copy set aside is what
// was found, byte for byte.
TEST_P(SettingsStoreFault, LosesNothingCommittedAndTheFirstCommitAfterLands) {
    const StoreFault& c = GetParam();
    Arranged arranged = c.arrange(file_);
    if (!arranged.unavailable.empty()) GTEST_SKIP() << "CANNOT EXERCISE THIS CASE HERE: " << arranged.unavailable;
    const std::map<std::string, std::string> found = folderFiles(dataDir_);
    {
        DebugLog log;
        SettingsStore store(dataDir_, log);
        if (*c.reported)
            expectOneReport(log, file_, c.reported);
        else
            EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
        EXPECT_EQ(store.all(), c.found);
        store.write("lingua", 5);
        store.write(kBest, 3, Sharing::highest);
        if (arranged.meanwhile) arranged.meanwhile();
        store.commit();
        EXPECT_FALSE(store.dirty());
        if (*c.recovered)
            expectOneReport(log, file_, c.recovered);
        else
            EXPECT_EQ(log.takeNew(), std::vector<std::string>{});
        EXPECT_EQ(store.all(), c.after);
        EXPECT_EQ(RawDb::mainFileOnly(file_)->rows(), asText(c.after));
        EXPECT_EQ(RawDb::mainFileOnly(file_)->text("PRAGMA integrity_check"), "ok");
    }
    arranged.keep.clear();
    std::map<std::string, std::string> files = folderFiles(dataDir_);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(files.size(), 1 + c.setAside.size()) << testing::PrintToString(names);
    for (const auto& [aside, original] : c.setAside) {
        ASSERT_TRUE(files.count(aside)) << aside << " in " << testing::PrintToString(names);
        EXPECT_TRUE(files[aside] == found.at(original)) << aside << " differs from the " << original << " found";
    }
    EXPECT_EQ(reopened(), c.after);
}

Arranged readOnlyThenFixed(const fs::path& file) {
    store(file.parent_path(), {{"lingua", 2}, {"mutado", 1}});
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    auto modes = std::make_shared<FileModesObeyed>();
    Arranged a{{modes},
               [file] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); },
               modes->unavailable()};
    if (a.unavailable.empty() && std::ofstream(file, std::ios::app)) a.unavailable = "a file of mode 0444 takes writes";
    return a;
}

Arranged walLostAfterAKill(const fs::path& file) {
    storedThenKilled(file.parent_path(), {{"lingua", 2}, {"mutado", 1}});
    std::error_code ec;
    fs::remove(fs::path(file) += "-wal", ec);
    fs::remove(fs::path(file) += "-shm", ec);
    return {};
}

Arranged damagedWalOfAnEarlierBuild(const fs::path& file) {
    earlierBuildKilled(file, {{"lingua", 2}}, {{"mutado", 1}});
    std::string wal = readFile(fs::path(file) += "-wal");
    wal[24] = static_cast<char>(wal[24] ^ 0x5a);  // the header's checksum
    writeFile(fs::path(file) += "-wal", wal);
    return {};
}

// Another copy's journal left beside a file restored from a backup.
Arranged foreignWalBesideARestoredBackup(const fs::path& file) {
    store(file.parent_path(), {{"lingua", 2}, {"mutado", 1}});
    const std::string backup = readFile(file);
    const fs::path other = file.parent_path().parent_path() / "other.db";
    fs::copy_file(file, other);
    {
        RawDb raw(other);
        raw.exec("PRAGMA journal_mode = WAL");
        insert(raw, {{"lingua", 7}});
        raw.closeLeavingWal();
    }
    store(file.parent_path(), {{"lingua", 9}});
    writeFile(file, backup);
    fs::rename(fs::path(other) += "-wal", fs::path(file) += "-wal");
    return {};
}

Arranged readOnlyJournalOfAnEarlierBuild(const fs::path& file) {
    earlierBuildKilled(file, {{"lingua", 2}}, {{"mutado", 1}});
    readOnlyJournal(file);
    auto modes = std::make_shared<FileModesObeyed>();
    return {{modes}, {}, modes->unavailable()};
}

// The same journal while another process reads the file: it is left alone
// until that process is gone.
Arranged readOnlyJournalOfAFileInUse(const fs::path& file) {
    Arranged a = readOnlyJournalOfAnEarlierBuild(file);
    auto holder = std::make_shared<RawDb>(file);
    if (holder->text("SELECT value FROM settings WHERE key = 'mutado'") != "1")
        a.unavailable = "cannot read the file in use";
    a.keep.push_back(holder);
    a.meanwhile = [holder] { holder->closeLeavingWal(); };
    return a;
}

// B, opened earlier, scores 3 after A scored 16 and picked edition 7.
Arranged anotherStoreCommits(const fs::path& file) {
    store(file.parent_path(), {{"lingua", 2}, {"mutado", 1}});
    return {{}, [dataDir = file.parent_path()] {
                DebugLog log;
                SettingsStore other(dataDir, log);
                other.write(kBest, 16, Sharing::highest);
                other.write("lingua", 7);
                other.write("pegoulingua", 2);
                other.commit();
            },
            {}};
}

// Damage that reading the settings table does not meet, only SQLite's own
// check: the store must not go on committing into such a file.

// One page of the file, changed in place.
void changePage(const fs::path& file, const std::string& table, const std::function<void(std::string& page)>& change) {
    RawDb raw(file);
    const size_t pageSize = std::stoul(raw.text("PRAGMA page_size"));
    const size_t page = std::stoul(raw.text("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'"));
    std::string bytes = readFile(file);
    std::string content = bytes.substr((page - 1) * pageSize, pageSize);
    change(content);
    bytes.replace((page - 1) * pageSize, pageSize, content);
    writeFile(file, bytes);
}

// lingua in the table's first cell, mutado in its second.
void storedInOrder(const fs::path& file) {
    store(file.parent_path(), {{"lingua", 0}});
    RawDb raw(file);
    raw.exec("DELETE FROM settings");
    insert(raw, {{"lingua", 2}});
    insert(raw, {{"mutado", 1}});
}

Arranged cutOneByteShort(const fs::path& file) {
    storedInOrder(file);
    fs::resize_file(file, fs::file_size(file) - 1);
    return {};
}

Arranged flippedByteInTheFreeList(const fs::path& file) {
    storedInOrder(file);
    {
        RawDb raw(file);
        raw.exec("BEGIN");
        for (int i = 0; i < 400; ++i) insert(raw, {{"filler " + std::to_string(i), i}});
        raw.exec("COMMIT");
        raw.exec("DELETE FROM settings WHERE key LIKE 'filler %'");
    }
    const size_t pageSize = std::stoul(RawDb(file).text("PRAGMA page_size"));
    std::string bytes = readFile(file);
    const auto byte = [&](size_t at) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at])); };
    const size_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);  // the first free-list page
    if (trunk == 0) return {{}, {}, "no page was freed"};
    bytes[(trunk - 1) * pageSize + 11] ^= 0x01;  // the low byte of its first leaf's page number
    writeFile(file, bytes);
    return {};
}

// The second cell pointer reads the first cell again: mutado is lost, lingua read twice.
Arranged cellPointerOnAnotherCell(const fs::path& file) {
    storedInOrder(file);
    changePage(file, "settings", [](std::string& page) {
        page[11] = page[9];
        page[10] = page[8];
    });
    return {};
}

Arranged flippedByteInTheKeyIndex(const fs::path& file) {
    storedInOrder(file);
    changePage(file, "sqlite_autoindex_settings_1", [](std::string& page) {
        const size_t at = page.find("mutado");
        if (at != std::string::npos) page[at + 5] ^= 0x01;
    });
    return {};
}

const Values kStored = {{"lingua", 2}, {"mutado", 1}};
const Values kStoredAndChanged = {{"lingua", 5}, {"mutado", 1}, {kBest, 3}};
const std::map<std::string, std::string> kFileAside = {{"settings.db.corrupt", "settings.db"}};
const std::map<std::string, std::string> kJournalAside = {{"settings.db-wal.unused", "settings.db-wal"},
                                                          {"settings.db-shm.unused", "settings.db-shm"}};

INSTANTIATE_TEST_SUITE_P(
    , SettingsStoreFault,
    testing::Values(
        StoreFault{"ReadOnlyThenFixed", readOnlyThenFixed, kStored, "its stored values were read", kStoredAndChanged,
                   {}},
        StoreFault{"WalLostAfterAKill", walLostAfterAKill, kStored, "", kStoredAndChanged, {}},
        StoreFault{"DamagedWalOfAnEarlierBuild", damagedWalOfAnEarlierBuild, {{"lingua", 2}}, "damaged",
                   {{"lingua", 5}, {kBest, 3}}, kJournalAside},
        StoreFault{"ForeignWalBesideARestoredBackup", foreignWalBesideARestoredBackup, kStored,
                   "not the journal of", kStoredAndChanged, {{"settings.db-wal.unused", "settings.db-wal"}}},
        StoreFault{"ReadOnlyJournalOfAnEarlierBuild", readOnlyJournalOfAnEarlierBuild, kStored, "cannot be written",
                   kStoredAndChanged, kJournalAside},
        StoreFault{"ReadOnlyJournalOfAFileInUse", readOnlyJournalOfAFileInUse, kStored, "database is locked",
                   kStoredAndChanged, kJournalAside, "cannot be written"},
        StoreFault{"CutOneByteShort", cutOneByteShort, kStored, "integrity check", kStoredAndChanged, kFileAside},
        StoreFault{"FlippedByteInTheFreeList", flippedByteInTheFreeList, kStored, "integrity check",
                   kStoredAndChanged, kFileAside},
        StoreFault{"CellPointerOnAnotherCell", cellPointerOnAnotherCell, {{"lingua", 2}}, "integrity check",
                   {{"lingua", 5}, {kBest, 3}}, kFileAside},
        StoreFault{"FlippedByteInTheKeyIndex", flippedByteInTheKeyIndex, kStored, "integrity check",
                   kStoredAndChanged, kFileAside},
        StoreFault{"AnotherStoreCommits", anotherStoreCommits, kStored, "",
                   {{"lingua", 5}, {"mutado", 1}, {"pegoulingua", 2}, {kBest, 16}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SharingCase {
    const char* name;
    Sharing sharing;
    std::optional<int32_t> mine;  // written here after the start and not yet committed; empty: only read
    int32_t theirs;               // then committed by another process
    int32_t seen;                 // what this store holds once it looks again
    int32_t stored;               // what the file holds after this store's commit
};
void PrintTo(const SharingCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreSharing : public SettingsStoreTest, public testing::WithParamInterface<SharingCase> {};

// Two processes on one file: each key meets the other's commit as its sharing
// says, both when the store looks again and when it commits.
TEST_P(SettingsStoreSharing, AnotherProcessCommitMeetsWhatIsHeld) {
    const SharingCase& c = GetParam();
    store(dataDir_, {{"key", 10}});
    DebugLog log;
    SettingsStore here(dataDir_, log);
    here.write("key", 10, c.sharing);
    if (c.mine) here.write("key", *c.mine, c.sharing);
    {
        DebugLog otherLog;
        SettingsStore other(dataDir_, otherLog);
        other.write("key", c.theirs);
        other.write("other key", 1);
        other.commit();
    }
    here.refresh();
    EXPECT_EQ(here.read("key"), c.seen);
    EXPECT_EQ(here.read("other key"), 1);  // a key this store never wrote takes the other's commit
    here.commit();
    EXPECT_FALSE(here.dirty());
    EXPECT_EQ(here.read("key"), c.seen);
    EXPECT_EQ(RawDb(file_).text("SELECT value FROM settings WHERE key = 'key'"), std::to_string(c.stored));
    EXPECT_EQ(log.all(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    , SettingsStoreSharing,
    testing::Values(SharingCase{"LatestTakesTheirsOverAValueOnlyRead", Sharing::latest, {}, 7, 7, 7},
                    SharingCase{"LatestKeepsAChangeMadeHere", Sharing::latest, 5, 7, 5, 5},
                    SharingCase{"HighestKeepsTheirHigherScore", Sharing::highest, 3, 16, 16, 16},
                    SharingCase{"HighestKeepsAHigherScoreMadeHere", Sharing::highest, 20, 16, 20, 20},
                    SharingCase{"HighestPutsBackAHigherScoreTheyLowered", Sharing::highest, {}, 4, 10, 10},
                    SharingCase{"OwnIsNeverReplacedAndNotWrittenBackUnchanged", Sharing::own, {}, 7, 10, 7},
                    SharingCase{"OwnChangeIsWritten", Sharing::own, 5, 7, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window prints: every line the store logs, each once.
TEST_F(SettingsStoreTest, WarningsAreGivenEachLineItLogsOnce) {
    fs::create_directories(dataDir_);
    writeFile(file_, std::string(8192, 'x'));
    std::vector<std::string> warned;
    DebugLog log;
    {
        SettingsStore store(dataDir_, log, [&](const std::string& line) { warned.push_back(line); });
        FileSizeLimit full(0);
        store.write("lingua", 2);
        store.commit();
        store.commitIfDue(10.0);
        store.commitIfDue(20.0);
        EXPECT_TRUE(store.dirty());
        full.lift();
        store.commit();
    }
    ASSERT_EQ(warned.size(), 2u) << testing::PrintToString(warned);
    EXPECT_NE(warned[0].find("set aside as"), std::string::npos) << warned[0];
    EXPECT_NE(warned[1].find("keeping the values in memory"), std::string::npos) << warned[1];
    EXPECT_EQ(log.all(), warned);
}

// The window app prints them as it prints its own problems; the driver leaves them to the log.
TEST_F(SettingsStoreTest, TheHostGivesEachWarningToTheBackendThatAsks) {
    fs::create_directories(dataDir_);
    writeFile(file_, std::string(8192, 'x'));
    std::vector<std::string> warned;
    HostOptions options;
    options.dataDir = dataDir_;
    options.settingsWarnings = [&](const std::string& line) { warned.push_back(line); };
    LayoutRegistry layouts;
    ComponentRegistry components;
    ManualClock clock;
    SilentAudio audio;
    Host host(options, clock, audio, layouts, components);
    ASSERT_EQ(warned.size(), 1u) << testing::PrintToString(warned);
    EXPECT_NE(warned[0].find("set aside as"), std::string::npos) << warned[0];
    EXPECT_EQ(host.log().all(), warned);
}

}  // namespace
}  // namespace platform
