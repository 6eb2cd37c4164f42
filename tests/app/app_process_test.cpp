// The built programs started as a user starts them: their environment, their
// error output and what they leave in the data folder.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/app_session.hpp"

// Runs the app and its headless driver as child processes and checks how they end, what they print
// and what they leave on disk. run() prepares the environment and arguments, forks, feeds the
// input, gathers both outputs through pipes and returns them in a Finished. Each test works in a
// fresh folder that it passes as --data-dir. Where a value must outlast the process, a second
// run() over the same folder reads it back.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Variables to set, and to unset (no value), over the test's own environment.
using EnvironmentChange = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Left at its defaults when run() cannot make its pipes, so a test's check of exited fails.
struct Finished {
    bool exited = false;  // by itself, not by a signal or the test's deadline
    int status = -1;
    std::string out, err;
    // A closing newline adds no empty line: "a\n" gives one line and empty output gives none, but
    // a blank line in between counts.
    std::vector<std::string> errLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Runs program with args and the environment changed, input on its standard
// input; asks it to quit with stopSignal (SIGTERM, which SDL turns into closing
// the window) once its output or error output holds stopAt, and kills it if it
// is still running after 20 s. Given a stopAt, its input stays open until then.
Finished run(const std::string& program, const std::vector<std::string>& args, const EnvironmentChange& change,
             const std::string& input = "", const std::string& stopAt = "", int stopSignal = SIGTERM) {
    // Keyed by name, so a change replaces the inherited value instead of adding a second entry for
    // the same variable.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        size_t eq = kv.find('=');
        // Splits at the first '=' only, as a value may hold more: "A=b=c" gives the name A and the
        // value "b=c".
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [name, value] : change) {
        if (value) vars[name] = *value;
        else vars.erase(name);
    }
    std::vector<std::string> envText, argText{program};
    for (const auto& [name, value] : vars) envText.push_back(name + "=" + value);
    argText.insert(argText.end(), args.begin(), args.end());
    // These point into the strings of envText and argText, which must be complete by now and stay
    // untouched until execve.
    std::vector<char*> envp, argv;
    for (std::string& s : envText) envp.push_back(s.data());
    for (std::string& s : argText) argv.push_back(s.data());
    envp.push_back(nullptr);
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    // Everything that allocates is done before the fork, leaving the child only plain system calls
    // up to execve.
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // The copies on 0, 1 and 2 remain. A child that kept in[1] would hold its own input open
        // and never read its end.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // While the parent held out[1] or err[1], the reads below would never meet the end of the
    // output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A child that ends before reading its input then makes write fail with an error instead of
    // killing the test process.
    signal(SIGPIPE, SIG_IGN);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE() << "cannot write to " << program;
    if (stopAt.empty()) close(in[1]);

    Finished f;
    bool asked = false, killed = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Counts the pipes not yet at their end. Both are drained in turn, since a child blocked on a
    // full error pipe would never finish its output.
    for (int open = 2; open > 0;) {
        // The loop goes on after the kill, to collect what the pipes still hold.
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            killed = true;
        }
        // The 100 ms limit brings a silent child back to the deadline check.
        if (poll(fds, 2, 100) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A pipe whose writer has gone may report POLLHUP alone; the read then returns 0 and
            // closes it. poll skips negative descriptors.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? f.out : f.err).append(buffer, static_cast<size_t>(n));
        }
        // Searches all the text gathered so far, so a stopAt split over two reads is still found;
        // asked keeps the signal to one.
        if (!asked && !stopAt.empty() &&
            (f.out.find(stopAt) != std::string::npos || f.err.find(stopAt) != std::string::npos)) {
            kill(pid, stopSignal);
            asked = true;
        }
    }
    if (!stopAt.empty()) close(in[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that handles the signal and returns normally counts as exited; one the signal kills
    // does not, and its status stays -1.
    f.exited = !killed && WIFEXITED(status);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}

// SDL_VIDEODRIVER goes too, because an inherited "dummy" would let SDL start without a display.
const EnvironmentChange kNoDisplay = {
    {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};

// Every file of a folder with its bytes and time of change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> contents(const fs::path& dir) {
    // A missing folder and an empty one both give an empty map. With the times compared, rewriting
    // a file with the same bytes still counts as a change.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    if (!fs::exists(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        files[fs::relative(entry.path(), dir).string()] = {bytes, fs::last_write_time(entry.path())};
    }
    return files;
}

TEST(AppProcess, WithoutADisplayItSaysSoInOneLineAtOnceAndWritesNoSetting) {
    fs::path root = testing_support::freshFolder();
    // A data folder with settings in it, as the headless driver leaves them.
    fs::path kept = root / "kept";
    Finished stored = run(SIGNQUIZ_DRIVER, {"--data-dir", kept.string()}, kNoDisplay, "set lingua 3\nquit\n");
    ASSERT_TRUE(stored.exited && stored.status == 0) << stored.err;
    ASSERT_TRUE(fs::exists(kept / "settings.db"));

    struct Case {
        const char* what;
        EnvironmentChange environment;
        fs::path dataDir;
        const char* cause;
    };
    EnvironmentChange unreachable = kNoDisplay;
    // run() applies changes in order, so this value wins over the earlier entry that unsets
    // DISPLAY.
    unreachable.push_back({"DISPLAY", ":4093"});
    const Case cases[] = {
        {"no display, no data folder yet", kNoDisplay, root / "new", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"no display, settings stored", kNoDisplay, kept, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display nobody answers", unreachable, root / "new", "DISPLAY=:4093"},
    };
    for (const Case& c : cases) {
        auto before = contents(c.dataDir);
        auto started = std::chrono::steady_clock::now();
        Finished f = run(SIGNQUIZ_APP, {"--data-dir", c.dataDir.string()}, c.environment);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        ASSERT_TRUE(f.exited) << c.what << ": still running after " << seconds << " s";
        EXPECT_NE(f.status, 0) << c.what;
        ASSERT_EQ(f.errLines().size(), 1u) << c.what << ":\n" << f.err;
        const std::string line = f.errLines()[0];
        EXPECT_NE(line.find("no display"), std::string::npos) << line;
        EXPECT_NE(line.find(c.cause), std::string::npos) << line;
        EXPECT_NE(line.find("signquiz-driver runs the app without one"), std::string::npos) << line;
        EXPECT_EQ(f.out, "") << c.what;
        EXPECT_TRUE(contents(c.dataDir) == before) << c.what << ": the data folder changed";
        // Tells a missing folder from an empty one, which the comparison above cannot: "new" must
        // still not exist, "kept" must.
        EXPECT_EQ(fs::exists(c.dataDir), !before.empty()) << c.what;
    }
    fs::remove_all(root);
}

TEST(AppProcess, TheHeadlessDriverDumpsAndShootsWithoutADisplay) {
    fs::path root = testing_support::freshFolder();
    fs::path shot = root / "splash.png";
    Finished f = run(SIGNQUIZ_DRIVER, {"--data-dir", (root / "data").string()}, kNoDisplay,
                     "dump\nshot " + shot.string() + "\nquit\n");
    ASSERT_TRUE(f.exited) << f.err;
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.out.find("\"screen\":\"splash\""), std::string::npos) << f.out;
    std::ifstream png(shot, std::ios::binary);
    // Starts as eight zero bytes, so a missing or short file cannot match the PNG signature.
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n") << f.out;
    fs::remove_all(root);
}

// A stop signal ends the driver as quit does: a value it confirmed is kept.
TEST(AppProcess, TheDriverStoppedByASignalCommitsWhatItHolds) {
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        // A new folder for each signal, so a value kept after one cannot pass for the next.
        const fs::path data = testing_support::freshFolder();
        const std::vector<std::string> args = {"--data-dir", data.string()};
        const std::string confirmed = "{\"key\":\"pontuacaoregula\",\"value\":7}";
        // The reply to get shows that set has been carried out. The input has no quit and stays
        // open, so the signal is what ends the driver.
        Finished f = run(SIGNQUIZ_DRIVER, args, kNoDisplay, "set pontuacaoregula 7\nget pontuacaoregula\n", confirmed,
                         stop);
        ASSERT_TRUE(f.exited) << f.err;
        EXPECT_EQ(f.status, 0) << f.err;
        Finished later = run(SIGNQUIZ_DRIVER, args, kNoDisplay, "get pontuacaoregula\nquit\n");
        EXPECT_EQ(later.out, confirmed + "\n") << later.err;
        fs::remove_all(data);
    }
}

// A sound device named that no machine has, through ALSA, as on a machine
// without a sound card: the audio library's own lines stay out of the way.
TEST(AppProcess, AStartWithoutASoundDeviceSaysSoInOurOneLineOnly) {
    fs::path data = testing_support::freshFolder();
    const char* line = "signquiz: no audio device";
    // The awaited message is also the stopAt; if it never comes, the deadline kills the app and
    // exited is false.
    Finished f = run(SIGNQUIZ_APP, {"--data-dir", data.string()},
                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:CARD=NoSuchCard"}},
                     "", line);
    ASSERT_TRUE(f.exited) << f.err;
    EXPECT_EQ(f.status, 0) << f.err;
    ASSERT_EQ(f.errLines().size(), 1u) << f.err;
    // rfind from position 0 can match only at the start of the line.
    EXPECT_EQ(f.errLines()[0].rfind(line, 0), 0u) << f.err;
    EXPECT_NE(f.errLines()[0].find("the app runs without sound"), std::string::npos) << f.err;
    fs::remove_all(data);
}

}  // namespace
