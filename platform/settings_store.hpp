// The persistent store of 32-bit integers by key. Reads and writes touch only
// memory; dirty keys are committed to SQLite apart from the writes, at the
// commit points the platform chooses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DebugLog;

class SettingsStore {
public:
    // Memory only: nothing is read or written on disk.
    explicit SettingsStore(DebugLog& log);
    // Backed by <dataDir>/settings.db. Never throws for a damaged file, an
    // unwritable folder or a full disk: it logs once and keeps working in memory.
    SettingsStore(const std::filesystem::path& dataDir, DebugLog& log);
    ~SettingsStore();  // commits what is dirty

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int32_t read(std::string_view key) const;  // 0 for a key without a value
    void write(std::string_view key, int32_t value);

    // Writes every dirty key in one transaction; on failure keeps them dirty.
    void commit();
    // Commits when dirty and at least the interval has passed since the last commit.
    void commitIfDue(double nowSeconds);
    bool dirty() const;

    std::map<std::string, int32_t> all() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
