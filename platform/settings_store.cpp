// Memory is the authority while the app runs: the file is read once at start
// and afterwards only written, so a disk that fails can never cost a value
// that the app still holds. A file that cannot be opened for writing is still
// read, so that the defaults the app would write meanwhile never replace it.
#include "platform/settings_store.hpp"

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/debug_log.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int schemaVersion = 1;
constexpr double commitInterval = 2.0;  // seconds between timed commit attempts

constexpr const char* createSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr const char* upsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

struct Entry {
    int32_t value = 0;
    bool dirty = false;
};

using ValueMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path withSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// A path as the path part of an SQLite URI: the characters a URI gives a
// meaning to are escaped.
std::string uriPath(const fs::path& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    if (ec) full = path;
    std::string out;
    for (const unsigned char c : full.string()) {
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

struct SettingsStore::Impl {
    explicit Impl(DebugLog& l) : log(l) {}

    DebugLog& log;
    fs::path dataDir;
    fs::path file;  // empty: memory only
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string error;  // SQLite's message for the last failed call, taken before a rollback clears it

    ValueMap values;
    size_t dirtyCount = 0;
    // The file's values have been merged into memory. Until then every write
    // was made without knowing them, and the file's values win over it.
    bool loaded = false;
    bool failing = false;  // a failure was reported and no commit has succeeded since

    std::optional<double> lastAttempt;
    bool untimedAttempt = false;  // commit() tried since the last commitIfDue()

    void report(const std::string& text) noexcept {
        try {
            log.write("settings: " + text);
        } catch (...) {
        }
    }

    // One line per episode: retries at every commit point stay quiet.
    void reportFailure(const std::string& text) noexcept {
        if (failing) return;
        failing = true;
        try {
            report(text + "; keeping the values in memory and retrying at the next commit");
        } catch (...) {
        }
    }

    void markAllDirty() {
        for (auto& [key, entry] : values) {
            if (!entry.dirty) {
                entry.dirty = true;
                ++dirtyCount;
            }
        }
    }

    void clearDirty() {
        for (auto& [key, entry] : values) entry.dirty = false;
        dirtyCount = 0;
    }

    int fail(int rc) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    }

    int exec(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? rc : fail(rc);
    }

    // A damaged file is closed without a checkpoint, so the copy set aside is
    // what was found rather than what SQLite made of it.
    void close(bool damaged = false) {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        if (db && damaged) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

    int readUserVersion(int& version) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return rc == SQLITE_ROW ? SQLITE_OK : fail(rc);
    }

    // Whatever memory holds before the first load was written on defaults, not
    // on the stored values, so the stored ones replace it; keys the file lacks
    // keep what was written and stay due for commit.
    int load() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        std::vector<std::pair<std::string, int32_t>> found;
        std::vector<std::string> rejected;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
            if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                rejected.push_back(std::move(key));
                continue;
            }
            found.emplace_back(std::move(key), static_cast<int32_t>(value));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return fail(rc);
        for (auto& [key, value] : found) {
            auto [it, added] = values.try_emplace(std::move(key), Entry{value, false});
            if (added) continue;
            if (it->second.dirty) --dirtyCount;
            it->second = Entry{value, false};
        }
        for (const std::string& key : rejected)
            report(file.string() + ": key \"" + key + "\" does not hold a 32-bit integer; it reads 0");
        loaded = true;
        return SQLITE_OK;
    }

    int hasSettingsTable(bool& found) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                                    &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt);
        found = rc == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : fail(rc);
    }

    // A settings table of another shape is no file of ours to write into: it
    // is set aside like a damaged one.
    static int notOurs(int rc) { return (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc; }

    // Reads before it writes, so that a file set aside or left alone for its
    // schema is kept as it was found.
    // Every connection, read-write or read-only, reports and waits alike.
    void tune() {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 100);
    }

    int configure() {
        tune();
        int version = 0;
        int rc = readUserVersion(version);
        if (rc != SQLITE_OK) return rc;
        if (version != 0 && version != schemaVersion) {
            // A later build's file: read what it can, never write over it.
            const std::string name = file.string();
            if (!loaded) load();
            close();
            file.clear();
            report(name + " has schema version " + std::to_string(version) + ", which this build does not know; " +
                   "changes stay in memory");
            return SQLITE_OK;
        }
        bool table = false;
        rc = hasSettingsTable(table);
        if (rc == SQLITE_OK && table && !loaded) rc = notOurs(load());
        if (rc == SQLITE_OK) rc = exec("PRAGMA journal_mode = WAL");
        if (rc == SQLITE_OK) rc = exec("PRAGMA synchronous = FULL");  // a commit survives power loss too
        if (rc != SQLITE_OK) return rc;
        if (!table) {
            if (version != 0) report(file.string() + " has no settings table; creating it");
            rc = exec(createSchemaSql);
            if (rc != SQLITE_OK) return rc;
            markAllDirty();  // a new table holds none of what memory has
            loaded = true;
        }
        rc = sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        return rc == SQLITE_OK ? rc : notOurs(fail(rc));
    }

    // The stored values when the file cannot be opened for writing (a
    // read-only folder, a full disk): read-only first, then as an immutable
    // file, which needs neither a lock nor a -shm file but cannot see a
    // journal, so it is used only when no journal holds anything.
    bool readOnly() {
        std::error_code ec;
        if (loaded || !fs::is_regular_file(file, ec)) return false;
        const uintmax_t walSize = fs::file_size(withSuffix(file, "-wal"), ec);
        const bool journalEmpty = ec || walSize == 0;
        std::vector<std::string> modes = {"mode=ro"};
        if (journalEmpty) modes.push_back("immutable=1");
        const std::string saved = error;
        bool read = false;
        for (const std::string& mode : modes) {
            const std::string uri = "file:" + uriPath(file) + "?" + mode;
            int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK) {
                tune();
                rc = load();
            }
            close();
            if (rc == SQLITE_OK) {
                read = true;
                break;
            }
        }
        error = saved;  // the failure worth naming is the one that stops writing
        return read;
    }

    // The set-aside name that no earlier copy or its journal holds; empty when
    // there is none to be had.
    fs::path freeAsideName() const {
        for (int n = 1; n <= 1000; ++n) {
            fs::path aside = withSuffix(file, ".corrupt");
            if (n > 1) aside += "." + std::to_string(n);
            bool taken = false;
            for (const char* companion : {"", "-wal", "-shm"}) {
                std::error_code ec;
                const fs::file_type type = fs::symlink_status(withSuffix(aside, companion), ec).type();
                taken = taken || type != fs::file_type::not_found;
            }
            if (!taken) return aside;
        }
        return {};
    }

    bool setAside(const std::string& why) {
        const fs::path aside = freeAsideName();
        std::error_code ec;
        if (aside.empty())
            ec = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(file, aside, ec);
        if (ec) {
            reportFailure(file.string() + " is damaged (" + why + ") and cannot be set aside: " + ec.message());
            return false;
        }
        fs::rename(withSuffix(file, "-wal"), withSuffix(aside, "-wal"), ec);
        fs::remove(withSuffix(file, "-wal"), ec);
        fs::remove(withSuffix(file, "-shm"), ec);
        // A journal left beside the fresh file would be replayed into it.
        if (fs::exists(withSuffix(file, "-wal"), ec) || fs::exists(withSuffix(file, "-shm"), ec)) {
            reportFailure(file.string() + " is damaged (" + why + ") and its -wal or -shm file cannot be removed");
            return false;
        }
        report(file.string() + " is damaged (" + why + "); set aside as " + aside.string() +
               ", starting with defaults");
        markAllDirty();
        return true;
    }

    bool ensureOpen() {
        if (db) return true;
        if (file.empty()) return false;
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            reportFailure("cannot open " + file.string() + ": cannot create its folder: " + ec.message());
            return false;
        }
        for (bool setAsideDone = false;;) {
            int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK) rc = fail(rc);
            if (rc == SQLITE_OK) rc = configure();
            if (rc == SQLITE_OK) return db != nullptr;
            const bool damaged = isDamage(rc);
            close(damaged);
            if (damaged && !setAsideDone) {
                if (!setAside(error)) return false;
                setAsideDone = true;
                continue;
            }
            if (readOnly())
                reportFailure("cannot open " + file.string() + " for writing: " + error +
                              "; its stored values were read");
            else
                reportFailure("cannot open " + file.string() + ": " + error);
            return false;
        }
    }

    int writeDirty() {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        for (auto& [key, entry] : values) {
            if (!entry.dirty) continue;
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, entry.value);
            rc = sqlite3_step(upsert);
            sqlite3_reset(upsert);
            if (rc != SQLITE_DONE) return fail(rc);
        }
        return exec("COMMIT");
    }

    // Two tries: the second reopens, which writes a fresh file after setting a
    // damaged one aside and gets past a connection that a failure left unusable.
    void commit() {
        if (dirtyCount == 0) return;
        if (file.empty()) {
            clearDirty();
            return;
        }
        // SQLite would go on writing to a deleted file without a word.
        int moved = 0;
        if (db && sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved) {
            report(file.string() + " was moved or deleted while open; writing it afresh");
            close();
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!ensureOpen()) {
                if (file.empty()) clearDirty();
                return;
            }
            const int rc = writeDirty();
            if (rc == SQLITE_OK) {
                clearDirty();
                failing = false;
                return;
            }
            const bool damaged = isDamage(rc);
            close(damaged);
            if (damaged && !setAside(error)) return;
        }
        reportFailure("cannot commit to " + file.string() + ": " + error);
    }
};

SettingsStore::SettingsStore(DebugLog& log) : impl_(std::make_unique<Impl>(log)) {}

SettingsStore::SettingsStore(const std::filesystem::path& dataDir, DebugLog& log)
    : impl_(std::make_unique<Impl>(log)) {
    try {
        impl_->dataDir = dataDir;
        impl_->file = dataDir / "settings.db";
        impl_->ensureOpen();
    } catch (const std::exception& e) {
        impl_->close();
        impl_->reportFailure("cannot open " + impl_->file.string() + ": " + e.what());
    } catch (...) {
        impl_->close();
    }
}

SettingsStore::~SettingsStore() {
    try {
        impl_->commit();
    } catch (...) {
    }
    impl_->close();
}

int32_t SettingsStore::read(std::string_view key) const {
    const auto it = impl_->values.find(key);
    return it == impl_->values.end() ? 0 : it->second.value;
}

void SettingsStore::write(std::string_view key, int32_t value) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    if (it != s.values.end()) {
        Entry& entry = it->second;
        // The main menu writes the same value every frame; that is not a change to commit.
        if (entry.value == value) return;
        entry.value = value;
        if (!entry.dirty) {
            entry.dirty = true;
            ++s.dirtyCount;
        }
        return;
    }
    try {
        s.values.emplace(std::string(key), Entry{value, true});
        ++s.dirtyCount;
    } catch (...) {
        s.report("cannot keep key \"" + std::string(key) + "\": out of memory");
    }
}

void SettingsStore::commit() {
    if (impl_->dirtyCount == 0) return;
    impl_->untimedAttempt = true;
    try {
        impl_->commit();
    } catch (const std::exception& e) {
        impl_->close();
        impl_->reportFailure("cannot commit to " + impl_->file.string() + ": " + e.what());
    } catch (...) {
        impl_->close();
    }
}

void SettingsStore::commitIfDue(double nowSeconds) {
    Impl& s = *impl_;
    if (s.untimedAttempt) {
        s.lastAttempt = nowSeconds;
        s.untimedAttempt = false;
    }
    if (s.dirtyCount == 0) return;
    // A clock that went back counts as due rather than stalling commits.
    if (s.lastAttempt && nowSeconds - *s.lastAttempt < commitInterval && nowSeconds >= *s.lastAttempt) return;
    commit();
    s.lastAttempt = nowSeconds;
    s.untimedAttempt = false;
}

bool SettingsStore::dirty() const { return impl_->dirtyCount > 0; }

std::map<std::string, int32_t> SettingsStore::all() const {
    std::map<std::string, int32_t> out;
    try {
        for (const auto& [key, entry] : impl_->values) out.emplace(key, entry.value);
    } catch (...) {
        impl_->report("cannot list the values: out of memory");
    }
    return out;
}

}  // namespace platform
