/*
 * Produces real write failures by three means: file modes that bind root too, a tiny tmpfs that
 * can be filled, and a limit on file size. Each is set up by a constructor and undone by its
 * destructor, and the read-only folder and the size limit can also be lifted early. Where the
 * system refuses the needed privilege, the folder and disk classes record a reason in unavailable_
 * instead of throwing, so a test should look at it first.
 */
#include "support/disk_conditions.hpp"

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <utility>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// These capabilities are numbers 1, 2 and 3, so the mask is 14 and lies wholly in the first of the
// two 32-bit words.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Version 3 of the interface transfers two structs, hence the array of exactly two; pid 0 means
// the calling thread.
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

FileModesObeyed::FileModesObeyed() {
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false)) {
        unavailable_ = std::string("cannot read this thread's capabilities: ") + std::strerror(errno);
        return;
    }
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    if ((data[0].effective & kOverrides) == 0) return;  // an ordinary user already is
    // Only the effective set shrinks. The permitted set keeps the bits, which is what lets the
    // destructor raise them again.
    data[0].effective &= ~kOverrides;
    if (!capabilities(data, true)) {
        unavailable_ = std::string("cannot drop the file-permission override: ") + std::strerror(errno);
        return;
    }
    dropped_ = true;
}

FileModesObeyed::~FileModesObeyed() {
    if (!dropped_) return;
    __user_cap_data_struct data[2]{};
    if (!capabilities(data, false)) return;
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    capabilities(data, true);
}

bool folderRefusesNewFiles(const fs::path& folder) {
    const fs::path probe = folder / ".probe";
    if (std::ofstream(probe)) {
        std::error_code ec;
        fs::remove(probe, ec);
        return false;
    }
    return true;
}

// Modes are changed while the thread still has its override, because CAP_FOWNER is needed for
// files it does not own. lift() mirrors this by restoring the capabilities first.
ReadOnlyFolder::ReadOnlyFolder(fs::path folder, fs::path file) : folder_(std::move(folder)), file_(std::move(file)) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    if (!file_.empty()) fs::permissions(file_, fs::perms::owner_read);
    modes_ = std::make_unique<FileModesObeyed>();
    unavailable_ = modes_->unavailable();
    // Tries a real file, since a file system may ignore modes even when the capabilities are gone.
    if (unavailable_.empty() && !folderRefusesNewFiles(folder_))
        unavailable_ = "a folder of mode 0500 still takes new files";
}

void ReadOnlyFolder::lift() {
    // A null modes_ marks the folder as already lifted, so the destructor does nothing after an
    // explicit call. The modes become 0700 and 0600, whatever they were before.
    if (!modes_) return;
    modes_.reset();
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    if (!file_.empty()) fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, ec);
}

// Making the mounts private keeps the tmpfs from spreading back to the namespace the process came
// from.
SmallDisk::SmallDisk(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    // A namespace of our own takes the mount away with the process, whatever
    // becomes of the test; without one the mount is undone by the destructor.
    if (unshare(CLONE_NEWNS) == 0) mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (mount("signquiz-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
        unavailable_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH unhooks the mount even while files on it are still open.
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    std::ofstream out(folder_ / ".filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block brings the failure out at once instead of leaving it in the stream's
    // buffer; at most 64 blocks of 4096 bytes fit in 256 KiB.
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

void SmallDisk::drain() {
    std::error_code ec;
    fs::remove(folder_ / ".filler", ec);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Ignored before the limit drops, because the default action of SIGXFSZ ends the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered; with the hard limit untouched, lift() can raise it again
    // without privilege.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void FileSizeLimit::lift() {
    if (lifted_) return;
    lifted_ = true;
    // The limit goes back before the handler, so the lowered limit is never in force with the
    // signal's old action.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testing_support
