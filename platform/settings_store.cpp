// Memory is the authority while the app runs: the file is read at start and
// afterwards only for what other processes commit, so a disk that fails can
// never cost a value that the app still holds. A file that cannot be opened
// for writing is still read, so that the defaults the app would write
// meanwhile never replace it.
//
// The file keeps a rollback journal, not a WAL: a commit is in the main file
// once it returns, so nothing committed depends on a -wal that may be lost,
// damaged or taken for another copy's, and a read-only run leaves no -wal or
// -shm behind that a later run could not write.
#include "platform/settings_store.hpp"

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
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

using Sharing = SettingsStore::Sharing;

struct Entry {
    int32_t value = 0;
    bool dirty = false;
    Sharing sharing = Sharing::latest;
};

using ValueMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

uintmax_t sizeOf(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// As this thread may write it: the effective rights, as SQLite will meet them.
bool writable(const fs::path& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

template <size_t N>
bool readHead(const fs::path& path, std::array<unsigned char, N>& bytes) {
    std::ifstream in(path, std::ios::binary);
    return in.read(reinterpret_cast<char*>(bytes.data()), N) && in.gcount() == static_cast<std::streamsize>(N);
}

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// What the main file's header says of the journal it keeps.
enum class Keeps { nothing, notSqlite, rollbackJournal, wal };

Keeps journalKept(const fs::path& file) {
    if (sizeOf(file) == 0) return Keeps::nothing;
    std::array<unsigned char, 100> header{};
    if (!readHead(file, header) || std::memcmp(header.data(), "SQLite format 3", 16) != 0) return Keeps::notSqlite;
    return header[18] == 2 && header[19] == 2 ? Keeps::wal : Keeps::rollbackJournal;
}

// Whether SQLite takes the -wal's header for one: a header it rejects makes
// it ignore every frame, and the next write overwrites them.
bool walHeaderSound(const fs::path& wal) {
    const uintmax_t size = sizeOf(wal);
    if (size == 0) return true;
    std::array<unsigned char, 32> h{};
    if (!readHead(wal, h)) return false;
    const uint32_t magic = bigEndian32(&h[0]);
    const uint32_t pageSize = bigEndian32(&h[8]);
    if ((magic & ~1u) != 0x377f0682u || bigEndian32(&h[4]) != 3007000u) return false;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    // The checksum of the first 24 bytes, read as words of the order the magic names.
    const bool bigWords = magic & 1u;
    uint32_t s1 = 0, s2 = 0;
    for (size_t i = 0; i < 24; i += 8) {
        const auto word = [&](size_t at) {
            const uint32_t big = bigEndian32(&h[at]);
            return bigWords ? big : __builtin_bswap32(big);
        };
        s1 += word(i) + s2;
        s2 += word(i + 4) + s1;
    }
    return s1 == bigEndian32(&h[24]) && s2 == bigEndian32(&h[28]);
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
    Impl(DebugLog& l, Warnings w) : log(l), warnings(std::move(w)) {}

    DebugLog& log;
    Warnings warnings;
    fs::path dataDir;
    fs::path file;  // empty: memory only
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* version = nullptr;
    sqlite3_int64 seenVersion = 0;  // the file's data version when this connection last read it
    std::string error;  // SQLite's message for the last failed call, taken before a rollback clears it

    ValueMap values;
    size_t dirtyCount = 0;
    // The file's values have been merged into memory. Until then every write
    // was made without knowing them, and the file's values win over it.
    bool loaded = false;
    bool failing = false;  // a failure was reported and no commit has succeeded since
    bool foreign = false;  // the file being set aside is another program's database

    std::optional<double> lastAttempt;
    bool untimedAttempt = false;  // commit() tried since the last commitIfDue()

    void report(const std::string& text) noexcept {
        try {
            const std::string line = "settings: " + text;
            log.write(line);
            if (warnings) warnings(line);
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

    void setDirty(Entry& entry, bool dirty) {
        if (entry.dirty == dirty) return;
        entry.dirty = dirty;
        if (dirty)
            ++dirtyCount;
        else
            --dirtyCount;
    }

    void markAllDirty() {
        for (auto& [key, entry] : values) setDirty(entry, true);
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

    int fail(int rc, std::string message) {
        fail(rc);
        error = std::move(message);
        return rc;
    }

    int exec(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? rc : fail(rc);
    }

    // The first column of the first row, as text.
    int queryText(const char* sql, std::string& out) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            out = text ? text : "";
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_ROW ? SQLITE_OK : fail(rc);
    }

    // A file that is not ours is closed without a checkpoint, so the copy set
    // aside is what was found rather than what SQLite made of it.
    void close(bool leaveAsFound = false) {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_finalize(version);
        version = nullptr;
        if (db && leaveAsFound) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

    int readUserVersion(int& found) {
        std::string text;
        const int rc = queryText("PRAGMA user_version", text);
        if (rc == SQLITE_OK) found = std::atoi(text.c_str());
        return rc;
    }

    // Changes when another connection commits; a commit of this one leaves it.
    int readDataVersion(sqlite3_int64& out) {
        int rc = version ? SQLITE_OK : sqlite3_prepare_v3(db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                                                          &version, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(version);
        if (rc == SQLITE_ROW) out = sqlite3_column_int64(version, 0);
        sqlite3_reset(version);
        return rc == SQLITE_ROW ? SQLITE_OK : fail(rc);
    }

    // What the file holds for a key meets what memory holds for it. At the
    // first load memory was written on defaults and the file wins; afterwards
    // the file holds what another process committed, met as the key's sharing
    // says. A key left dirty is written at the next commit.
    void merge(std::string key, int32_t stored) {
        auto [it, added] = values.try_emplace(std::move(key), Entry{stored, false});
        if (added) return;
        Entry& entry = it->second;
        int32_t value = stored;
        bool dirty = false;
        if (loaded) {
            switch (entry.sharing) {
                case Sharing::latest:
                    if (entry.dirty) value = entry.value;
                    dirty = value != stored;
                    break;
                case Sharing::highest:
                    value = std::max(entry.value, stored);
                    dirty = value != stored;
                    break;
                case Sharing::own:
                    value = entry.value;
                    dirty = entry.dirty && value != stored;
                    break;
            }
        }
        entry.value = value;
        setDirty(entry, dirty);
    }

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
        for (auto& [key, value] : found) merge(std::move(key), value);
        if (!loaded)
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

    // Every connection, read-write or read-only, reports and waits alike.
    void tune() {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 100);
    }

    // Whether the file is ours, decided by reading only: its schema version,
    // a settings table our statement fits, and its values. Sets table.
    int decide(bool& table) {
        int fileVersion = 0;
        int rc = readUserVersion(fileVersion);
        if (rc != SQLITE_OK) return rc;
        if (fileVersion != 0 && fileVersion != schemaVersion) {
            // A later build's file: read what it can, never write over it.
            const std::string name = file.string();
            if (!loaded) load();
            close(true);
            file.clear();
            report(name + " has schema version " + std::to_string(fileVersion) +
                   ", which this build does not know; changes stay in memory");
            return SQLITE_OK;
        }
        rc = hasSettingsTable(table);
        if (rc != SQLITE_OK) return rc;
        // Read before the check, so what can still be read is carried into the fresh file.
        rc = table ? notOurs(load()) : refuseForeignTables();
        if (rc != SQLITE_OK) return rc;
        rc = checkIntegrity();
        if (rc != SQLITE_OK || !table) return rc;
        rc = sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        return rc == SQLITE_OK ? rc : notOurs(fail(rc));
    }

    // Another program's database is never written into: without a settings
    // table, any table in it is not ours, and the file is set aside.
    int refuseForeignTables() {
        std::string names;
        const int rc = queryText(
            "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table' "
            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
            names);
        if (rc != SQLITE_OK || names.empty()) return rc;
        foreign = true;
        return fail(SQLITE_CORRUPT, "its tables: " + names);
    }

    // Damage that reading the settings table never meets (a page cut short, the
    // free list, a cell pointer, the key index) is seen only by SQLite's own
    // check. The full check, not the quick one: only it compares the key index
    // with the table, and on a file of a few pages it takes next to nothing.
    int checkIntegrity() {
        std::string verdict;
        const int rc = queryText("PRAGMA integrity_check(3)", verdict);
        if (rc != SQLITE_OK || verdict == "ok") return rc;
        // One log line: the check's lines joined, without its heading.
        std::string found;
        for (size_t at = 0; at <= verdict.size();) {
            const size_t end = std::min(verdict.find('\n', at), verdict.size());
            const std::string line = verdict.substr(at, end - at);
            if (!line.empty() && line.rfind("***", 0) != 0) found += (found.empty() ? "" : "; ") + line;
            at = end + 1;
        }
        return fail(SQLITE_CORRUPT, "SQLite's integrity check fails: " + found);
    }

    // Only once the file is decided ours is anything in it changed.
    int configure() {
        tune();
        // Taken before the values are read, so a commit another process makes
        // in between is read again rather than taken as seen.
        int rc = readDataVersion(seenVersion);
        if (rc != SQLITE_OK) return rc;
        bool table = false;
        rc = decide(table);
        if (rc != SQLITE_OK || !db) return rc;
        std::string mode;
        rc = queryText("PRAGMA journal_mode = DELETE", mode);  // an earlier build's WAL is checkpointed and removed
        if (rc != SQLITE_OK) return rc;
        if (mode != "delete") return fail(SQLITE_BUSY, "cannot leave WAL mode while another process has the file open");
        rc = exec("PRAGMA synchronous = EXTRA");  // a commit survives power loss too, the journal's removal included
        if (rc != SQLITE_OK) return rc;
        if (!table) {
            int fileVersion = 0;
            if (readUserVersion(fileVersion) == SQLITE_OK && fileVersion != 0)
                report(file.string() + " has no settings table; creating it");
            rc = exec(createSchemaSql);
            if (rc != SQLITE_OK) return rc;
            markAllDirty();  // a new table holds none of what memory has
            loaded = true;
            rc = sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
        return SQLITE_OK;
    }

    // The stored values when the file cannot be opened for writing (a
    // read-only folder, a full disk): read-only first, then as an immutable
    // file, which needs neither a lock nor a -shm file but cannot see a
    // journal, so it is used only when no journal of the file holds anything.
    // A -wal that is not the file's own is never read.
    bool readOnly() {
        std::error_code ec;
        if (loaded || !fs::is_regular_file(file, ec)) return false;
        const fs::path wal = withSuffix(file, "-wal");
        const Keeps keeps = journalKept(file);
        // Only the file's own -wal is read, and only one that holds something:
        // read-only in WAL mode leaves a -wal and -shm behind that a later run cannot write.
        const bool walEmpty = sizeOf(wal) == 0;
        const bool walNeeded = keeps == Keeps::wal && !walEmpty && walHeaderSound(wal);
        std::vector<std::string> modes;
        if (walNeeded || (keeps != Keeps::wal && walEmpty)) modes.push_back("mode=ro");
        if (!walNeeded) modes.push_back("immutable=1");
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

    // The first of tag, tag.2, tag.3, ... for which no file named by names
    // exists; empty when none is free.
    static std::string freeTag(const std::string& tag,
                               const std::function<std::vector<fs::path>(const std::string&)>& names) {
        for (int n = 1; n <= 1000; ++n) {
            const std::string candidate = n == 1 ? tag : tag + "." + std::to_string(n);
            const std::vector<fs::path> paths = names(candidate);
            if (std::none_of(paths.begin(), paths.end(), [](const fs::path& p) { return present(p); }))
                return candidate;
        }
        return {};
    }

    // Moves each file to its new name; false and a message at the first that fails.
    static bool moveAll(const std::vector<std::pair<fs::path, fs::path>>& moves, std::string& why) {
        for (const auto& [from, to] : moves) {
            std::error_code ec;
            fs::rename(from, to, ec);
            if (ec) {
                why = "cannot move " + from.string() + ": " + ec.message();
                return false;
            }
        }
        return true;
    }

    bool setAside(const std::string& why) {
        const auto names = [this](const std::string& tag) {
            return std::vector<fs::path>{withSuffix(file, tag), withSuffix(file, tag + "-wal"),
                                         withSuffix(file, tag + "-shm")};
        };
        const std::string tag = freeTag(".corrupt", names);
        std::vector<std::pair<fs::path, fs::path>> moves;
        if (!tag.empty()) {
            moves.emplace_back(file, withSuffix(file, tag));
            // A journal left beside the fresh file would be replayed into it.
            for (const char* companion : {"-wal", "-shm"})
                if (present(withSuffix(file, companion)))
                    moves.emplace_back(withSuffix(file, companion), withSuffix(file, tag + companion));
        }
        const std::string found = foreign ? " holds another program's tables and no settings table (" + why + ")"
                                          : " is damaged (" + why + ")";
        foreign = false;
        std::string problem = "no free name to set it aside under";
        if (tag.empty() || !moveAll(moves, problem)) {
            reportFailure(file.string() + found + " and cannot be set aside: " + problem);
            return false;
        }
        report(file.string() + found + "; set aside as " + moves.front().second.string() +
               (loaded ? ", what could be read of it is carried into a fresh file" : ", starting with defaults"));
        markAllDirty();
        return true;
    }

    // Moves those of the -wal and -shm named that exist to settings.db-wal.unused
    // and settings.db-shm.unused (or .unused.2, ...); returns their new names,
    // empty when they could not be moved.
    std::string setAsideJournal(const std::vector<const char*>& companions) {
        const auto names = [&](const std::string& tag) {
            std::vector<fs::path> out;
            for (const char* companion : {"-wal", "-shm"}) out.push_back(withSuffix(file, companion + tag));
            return out;
        };
        const std::string tag = freeTag(".unused", names);
        std::vector<std::pair<fs::path, fs::path>> moves;
        std::string moved;
        for (const char* companion : companions) {
            if (!present(withSuffix(file, companion))) continue;
            moves.emplace_back(withSuffix(file, companion), withSuffix(file, companion + tag));
            moved += (moved.empty() ? "" : " and ") + moves.back().second.string();
        }
        std::string problem = "no free name to set it aside under";
        if (tag.empty() || !moveAll(moves, problem)) {
            fail(SQLITE_CANTOPEN, problem);
            return {};
        }
        return moved;
    }

    // The -wal and -shm beside the file, dealt with before SQLite sees them:
    // SQLite would replay a -wal beside any file, and a -wal or -shm this
    // process cannot write makes every commit fail.
    int settleJournal() {
        const fs::path wal = withSuffix(file, "-wal"), shm = withSuffix(file, "-shm");
        const bool walFound = present(wal), shmFound = present(shm);
        if (!walFound && !shmFound) return SQLITE_OK;
        const Keeps keeps = journalKept(file);
        if (keeps == Keeps::notSqlite) return SQLITE_OK;  // set aside with the file when it fails to open
        const auto unused = [&](const std::string& what) {
            const std::string moved = setAsideJournal({"-wal", "-shm"});
            if (moved.empty()) return SQLITE_CANTOPEN;
            report(wal.string() + " " + what + "; set aside as " + moved + ", the values in " + file.string() +
                   " are used");
            return SQLITE_OK;
        };
        // SQLite leaves an empty -wal unread beside a file in rollback mode.
        if (keeps != Keeps::wal)
            return sizeOf(wal) == 0 ? SQLITE_OK
                                    : unused("is not the journal of " + file.string() + ", which keeps none");
        if (!walHeaderSound(wal)) return unused("is damaged (SQLite cannot read its header)");
        const bool walStuck = walFound && !writable(wal);
        if ((!walStuck && (!shmFound || writable(shm))) || !writable(file)) return SQLITE_OK;
        return takeOverJournal(walStuck);
    }

    // A -wal or -shm this process cannot write, as a read-only run leaves
    // them. They may be set aside only while no other process has the file
    // open, as it would go on using them: a connection in exclusive locking
    // mode gets its lock only then, and it keeps the WAL index in its own
    // memory, so it reads the -wal without the -shm. What the -wal holds is
    // read into memory and written into the main file by the next commit.
    int takeOverJournal(bool walStuck) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            tune();
            rc = exec("PRAGMA locking_mode = EXCLUSIVE");
        } else {
            rc = fail(rc);
        }
        bool table = false;
        if (rc == SQLITE_OK) rc = decide(table);
        if (rc != SQLITE_OK || !db) return rc;
        // The -shm indexes only the -wal it was found with.
        const std::string moved = setAsideJournal(walStuck ? std::vector<const char*>{"-wal", "-shm"}
                                                           : std::vector<const char*>{"-shm"});
        close(true);
        if (moved.empty()) return SQLITE_CANTOPEN;
        markAllDirty();  // the next load leaves dirty only what the main file lacks
        report(withSuffix(file, walStuck ? "-wal" : "-shm").string() +
               " cannot be written; no other process had the file open, so what it holds was read and " + moved +
               " set aside, and commits land again");
        return SQLITE_OK;
    }

    int openForWriting() {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        // SQLite opens a file it may not write read-only without a word.
        if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY));
        return configure();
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
            int rc = settleJournal();
            if (rc == SQLITE_OK && !file.empty()) rc = openForWriting();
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

    // Inside the write transaction, so nothing another process commits can
    // fall between reading its values and writing over them.
    int writeDirty() {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        sqlite3_int64 now = 0;
        rc = readDataVersion(now);
        if (rc == SQLITE_OK && now != seenVersion) rc = load();
        if (rc != SQLITE_OK) return rc;
        for (auto& [key, entry] : values) {
            if (!entry.dirty) continue;
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, entry.value);
            rc = sqlite3_step(upsert);
            sqlite3_reset(upsert);
            if (rc != SQLITE_DONE) return fail(rc);
        }
        rc = exec("COMMIT");
        if (rc == SQLITE_OK) seenVersion = now;
        return rc;
    }

    void refresh() {
        if (!db) return;
        sqlite3_int64 now = 0;
        if (readDataVersion(now) != SQLITE_OK || now == seenVersion) return;
        if (load() == SQLITE_OK) seenVersion = now;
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

SettingsStore::SettingsStore(DebugLog& log) : impl_(std::make_unique<Impl>(log, Warnings{})) {}

SettingsStore::SettingsStore(const std::filesystem::path& dataDir, DebugLog& log, Warnings warnings)
    : impl_(std::make_unique<Impl>(log, std::move(warnings))) {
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

void SettingsStore::write(std::string_view key, int32_t value, Sharing sharing) {
    Impl& s = *impl_;
    const auto it = s.values.find(key);
    if (it != s.values.end()) {
        Entry& entry = it->second;
        entry.sharing = sharing;
        // The main menu writes the same value every frame; that is not a change to commit.
        if (entry.value == value) return;
        entry.value = value;
        s.setDirty(entry, true);
        return;
    }
    try {
        s.values.emplace(std::string(key), Entry{value, true, sharing});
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

void SettingsStore::refresh() {
    try {
        impl_->refresh();
    } catch (...) {
        impl_->report("cannot read what other processes committed to " + impl_->file.string() + ": out of memory");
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
