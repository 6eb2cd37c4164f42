// Disks that refuse writes, made real for a test also when it runs as root
// (as CI does): a data folder whose modes are obeyed, and a disk that is full.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// While it lives, this thread is held to file modes as an ordinary user is:
// root's override of read, write and search permissions is dropped from its
// effective capabilities and given back at the end.
class FileModesObeyed {
public:
    FileModesObeyed();
    ~FileModesObeyed();
    FileModesObeyed(const FileModesObeyed&) = delete;
    FileModesObeyed& operator=(const FileModesObeyed&) = delete;

    // Empty when in force, else why it cannot be.
    const std::string& unavailable() const { return unavailable_; }

private:
    std::string unavailable_;
    bool dropped_ = false;
    unsigned saved_[2] = {0, 0};
};

// True when a file cannot be created in the folder by this thread.
bool folderRefusesNewFiles(const std::filesystem::path& folder);

// While it lives, the folder (mode 0500) and the file in it, if one is named
// (mode 0400), are read-only for this thread, also as root; lift() or the end
// gives them write access back.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder, std::filesystem::path file = {});
    ~ReadOnlyFolder() { lift(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when in force, else why it cannot be.
    const std::string& unavailable() const { return unavailable_; }
    void lift();

private:
    std::filesystem::path folder_, file_;
    std::unique_ptr<FileModesObeyed> modes_;
    std::string unavailable_;
};

// A folder on a file system of its own, 256 KiB in size (a tmpfs mounted in a
// mount namespace of this process where it can have one). fill() writes a
// filler until nothing more fits; drain() removes it.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& unavailable() const { return unavailable_; }
    void fill();
    void drain();

private:
    std::filesystem::path folder_;
    std::string unavailable_;
    bool mounted_ = false;
};

// While it is set, no file of this process may grow past the given size;
// a write past it fails as on a full disk (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit() { lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void lift();

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool lifted_ = false;
};

}  // namespace testing_support
