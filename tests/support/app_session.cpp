/*
 * Wraps a whole app host so that a test can drive it with script text and read the answers as
 * values. The constructor settles the options, resets state kept per process, builds the host,
 * opens a screen and attaches the driver. Most queries then go through run(), which hands commands
 * to the driver and returns its output for parsing, while get() reads the store directly. Teardown
 * follows the reverse order and ends with the data folder.
 */
#include "support/app_session.hpp"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/register_engine.hpp"
#include "layouts/app_registries.hpp"
#include "shell/register_shell.hpp"

namespace testing_support {

// The process id separates test programs running side by side and the counter separates calls
// within one, as in signquiz-test-4242-0. Removing first clears what an earlier process with the
// same id left behind.
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("signquiz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

ContentFolder::ContentFolder(const std::filesystem::path& root) {
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        // Only files exactly one folder deep are read, under names such as usa/warning.json.
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            read_.emplace_back((folder.path().filename() / file.path().filename()).generic_string(), text.str());
        }
    }
    // Filled once read_ has stopped growing, since growth could move the strings that entries may
    // refer to.
    for (const auto& [path, text] : read_) files_.push_back({path, text});
}

AppSession::AppSession(std::vector<std::string> args) : AppSession(std::move(args), layouts::appRegistries()) {}

AppSession::AppSession(std::vector<std::string> args, const layouts::AppRegistries& app) {
    std::string problem;
    auto options = platform::parseHostOptions(args, problem);
    if (!options) throw std::invalid_argument(problem);
    // Only a folder made here is removed at the end; one passed by the caller stays, so a later
    // session can open the same data.
    if (options->dataDir.empty()) {
        options->dataDir = freshFolder();
        ownsDataDir_ = true;
    }
    // Fixed defaults make runs repeatable and independent of the machine's language.
    if (!options->seed) options->seed = 1;
    if (!options->language) options->language = "en_US";
    dataDir_ = options->dataDir;
    // A new session is a new process of the app: its class-wide fields start afresh.
    engine::resetProcessState();
    // Starting a session also resets this state under any session still alive, so let one end
    // before the next begins.
    shell::resetProcessState();
    host_ = std::make_unique<platform::Host>(*options, clock_, audio_, app.layouts, app.components);
    host_->engine().open(options->screen.empty() ? layouts::kFirstScreen : options->screen);
    driver_ = std::make_unique<platform::ScriptDriver>(*host_, clock_);
}

AppSession::~AppSession() {
    // The driver refers to the host, so it goes first, and the folder is removed only after the
    // host that uses it.
    driver_.reset();
    host_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

std::string AppSession::run(std::string_view commands) {
    std::istringstream in{std::string(commands)};
    std::ostringstream out;
    driver_->runAll(in, out);
    return out.str();
}

nlohmann::json AppSession::dump() { return nlohmann::json::parse(run("dump")); }
nlohmann::json AppSession::store() { return nlohmann::json::parse(run("store")); }

std::vector<std::string> AppSession::log() {
    return nlohmann::json::parse(run("log"))["log"].get<std::vector<std::string>>();
}

int AppSession::get(const std::string& key) { return host_->store().read(key); }

// The result points into dump and is valid only while that lives, so keep the dump in a variable.
// The first of several equal names wins.
const nlohmann::json* AppSession::find(const nlohmann::json& dump, std::string_view name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

std::string AppSession::text(const nlohmann::json& dump, std::string_view name) {
    const nlohmann::json* o = find(dump, name);
    return o ? (*o)["text"].get<std::string>() : "<" + std::string(name) + " not shown>";
}

}  // namespace testing_support
