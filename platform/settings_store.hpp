// The persistent store of 32-bit integers by key. Reads and writes touch only
// memory; dirty keys are committed to SQLite apart from the writes, at the
// commit points the platform chooses, and what other processes commit to the
// same file is read again when the platform asks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DebugLog;

class SettingsStore {
public:
    // How a value written here meets another process's commit of the same key.
    enum class Sharing : uint8_t {
        latest,   // the later commit wins: a change made here over theirs, theirs over a value only read
        highest,  // the higher of the two stays (a best score)
        own,      // this process's working value (the running quiz's score): never replaced by theirs
    };
    // Each settings warning, as the log has it, for a backend that shows them.
    using Warnings = std::function<void(const std::string& line)>;

    // Memory only: nothing is read or written on disk.
    explicit SettingsStore(DebugLog& log);
    // Backed by <dataDir>/settings.db. Never throws for a damaged file, an
    // unwritable folder or a full disk: it logs once and keeps working in memory.
    SettingsStore(const std::filesystem::path& dataDir, DebugLog& log, Warnings warnings = {});
    ~SettingsStore();  // commits what is dirty

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int32_t read(std::string_view key) const;  // 0 for a key without a value
    void write(std::string_view key, int32_t value, Sharing sharing = Sharing::latest);

    // Writes every dirty key in one transaction, over what other processes
    // committed meanwhile as each key's sharing says; on failure keeps them dirty.
    void commit();
    // Reads again what other processes committed since this store last looked
    // (costs a lock and a read of the file's header when nothing changed).
    void refresh();
    // Commits when dirty and at least the interval has passed since the last commit.
    void commitIfDue(double nowSeconds);
    bool dirty() const;

    std::map<std::string, int32_t> all() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
