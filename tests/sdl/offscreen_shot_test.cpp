// The driver's shot command as signquiz-driver wires it: the file is written
// whole or not at all, every failure is a JSON error line, and a target that is
// not a regular file is refused without being opened.
#include "platform/sdl/offscreen_shot.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/headless/script_driver.hpp"
#include "sdl_test_support.hpp"
#include "support/app_session.hpp"
#include "support/disk_conditions.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

// A driver on the real app whose shots the SDL renderer draws, as signquiz-driver's are.
class ShotDriver {
public:
    ShotDriver()
        : shot_(app_.host().resources(), sdl_test::fonts()),
          driver_(app_.host(), clock_, [this](const std::string& file) { return shot_.save(app_.engine(), file); }) {
        app_.run("set lingua 3\nload menu\nframes 2");
    }

    // The answer of "shot file". A command still running after a while is
    // taken to be blocked: whatever holds it is let go by unblock and the
    // answer is "blocked".
    std::string shot(const fs::path& file, const std::function<void()>& unblock = {}) {
        auto answer = std::async(std::launch::async, [this, file] {
            std::ostringstream out;
            driver_.run("shot " + file.string(), out);
            return out.str();
        });
        if (answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return answer.get();
        if (unblock) unblock();
        answer.get();
        return "blocked";
    }

private:
    testing_support::AppSession app_;
    platform::ManualClock clock_;
    platform::sdl::OffscreenShot shot_;
    platform::ScriptDriver driver_;
};

// A reader that lets a writer blocked on a named pipe go, and drains what it wrote.
void drain(const fs::path& fifo) {
    int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    char buffer[4096];
    for (int i = 0; i < 1000 && ::read(fd, buffer, sizeof buffer) != 0; ++i) ::usleep(1000);
    ::close(fd);
}

// Checks an error answer: one line of JSON naming the command and, in part, what went wrong.
void expectError(const std::string& answer, const fs::path& target, const std::string& what) {
    ASSERT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1) << answer;
    json reply;
    ASSERT_NO_THROW(reply = json::parse(answer)) << answer;
    ASSERT_TRUE(reply.contains("error")) << answer;
    EXPECT_EQ(reply["command"], "shot " + target.string());
    const std::string error = reply["error"];
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_NE(error.find(what), std::string::npos) << error;
}

TEST(DriverShot, TargetsThatAreNotARegularFileAreRefusedAndNothingIsLeft) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> make;  // the target, made in a fresh folder
        const char* error;                                     // in part; null: written
    };
    const Case cases[] = {
        {"a new file", [](const fs::path& d) { return d / "new.png"; }, nullptr},
        {"a file there before",
         [](const fs::path& d) {
             std::ofstream(d / "old.png") << "an older shot";
             return d / "old.png";
         },
         nullptr},
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "sub");
             return d / "sub";
         },
         "is a folder, not a regular file"},
        {"a named pipe",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe").c_str(), 0600);
             return d / "pipe";
         },
         "is a named pipe, not a regular file"},
        {"a symbolic link",
         [](const fs::path& d) {
             std::ofstream(d / "kept.png") << "kept";
             fs::create_symlink(d / "kept.png", d / "link.png");
             return d / "link.png";
         },
         "is a symbolic link, not a regular file"},
        {"a device", [](const fs::path&) { return fs::path("/dev/full"); }, "is a device, not a regular file"},
        {"a missing folder", [](const fs::path& d) { return d / "nowhere" / "x.png"; }, "does not exist"},
    };
    ShotDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = testing_support::freshFolder();
        const fs::path target = c.make(folder);
        const std::set<std::string> before = names(folder);
        std::map<std::string, std::string> kept;
        for (const std::string& n : before)
            if (fs::is_regular_file(fs::symlink_status(folder / n))) kept[n] = contents(folder / n);

        const std::string answer = driver.shot(target, [&] { drain(target); });
        ASSERT_NE(answer, "blocked") << "the shot waited on the target";
        if (c.error) {
            expectError(answer, target, c.error);
            EXPECT_EQ(names(folder), before) << "a refused shot leaves nothing behind";
            for (const auto& [n, text] : kept) EXPECT_TRUE(contents(folder / n) == text) << n << " was changed";
        } else {
            EXPECT_EQ(answer, "");
            std::set<std::string> expected = before;
            expected.insert(target.filename().string());
            EXPECT_EQ(names(folder), expected) << "no temporary file is left";
            EXPECT_EQ(contents(target).substr(0, kPngSignature.size()), kPngSignature);
            SDL_Surface* read = IMG_Load(target.c_str());
            ASSERT_NE(read, nullptr) << IMG_GetError();
            EXPECT_EQ(read->w, 720);
            EXPECT_EQ(read->h, 1280);
            SDL_FreeSurface(read);
        }
        fs::remove_all(folder);
    }
}

// A disk that takes only part of the picture: an error answer, the file there
// before kept as it was and no partial file beside it.
void expectFullDiskRefused(ShotDriver& driver, const fs::path& folder, const std::function<void()>& fill) {
    std::ofstream(folder / "shot.png") << "the shot before";
    fill();
    const std::string answer = driver.shot(folder / "shot.png");
    expectError(answer, folder / "shot.png", "cannot write");
    const std::string after = contents(folder / "shot.png");
    EXPECT_TRUE(after == "the shot before") << "the file there before now holds " << after.size() << " bytes";
    std::set<std::string> left = names(folder);
    left.erase(".filler");
    EXPECT_EQ(left, std::set<std::string>{"shot.png"});
}

TEST(DriverShot, AFileThatCannotGrowIsAnErrorAndLeavesNoPartialFile) {
    ShotDriver driver;
    const fs::path folder = testing_support::freshFolder();
    // Room for a few KiB of the picture, as on a nearly full disk; root is held to it too.
    std::unique_ptr<testing_support::FileSizeLimit> limit;
    expectFullDiskRefused(driver, folder, [&] { limit = std::make_unique<testing_support::FileSizeLimit>(4096); });
    limit.reset();
    fs::remove_all(folder);
}

TEST(DriverShot, AFullDiskIsAnErrorAndLeavesNoPartialFile) {
    const fs::path root = testing_support::freshFolder();
    const fs::path folder = root / "disk";
    {
        testing_support::SmallDisk disk(folder);
        if (!disk.unavailable().empty()) GTEST_SKIP() << "no small disk to fill here: " << disk.unavailable();
        ShotDriver driver;
        expectFullDiskRefused(driver, folder, [&] { disk.fill(); });
        disk.drain();
        EXPECT_EQ(driver.shot(folder / "shot.png"), "") << "written once there is room";
        EXPECT_EQ(contents(folder / "shot.png").substr(0, kPngSignature.size()), kPngSignature);
    }
    fs::remove_all(root);
}

}  // namespace
