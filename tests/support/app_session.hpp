// The real app on the headless backend inside a test: a fresh data folder,
// the scripted driver's commands, and the answers parsed.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script_driver.hpp"
#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "platform/host.hpp"

namespace testing_support {

class AppSession {
public:
    // args as the driver takes them; without --data-dir a fresh folder is made and removed after.
    // The first screen is opened as the driver opens it; no frame has run yet.
    explicit AppSession(std::vector<std::string> args = {});
    // The same on the screens and components of other registries, which must outlive the session.
    AppSession(std::vector<std::string> args, const layouts::AppRegistries& app);
    ~AppSession();

    // Runs commands, one per line; returns what they answered.
    std::string run(std::string_view commands);
    nlohmann::json dump();
    nlohmann::json store();
    std::vector<std::string> log();  // lines since the last call
    int get(const std::string& key);

    // The visible object of that name in a dump, or null.
    static const nlohmann::json* find(const nlohmann::json& dump, std::string_view name);
    // The text of that visible object, or "<name not shown>"; the second form dumps the screen now.
    static std::string text(const nlohmann::json& dump, std::string_view name);
    std::string text(std::string_view name) { return text(dump(), name); }

    platform::Host& host() { return *host_; }
    platform::Engine& engine() { return host_->engine(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    platform::ManualClock clock_;
    platform::SilentAudio audio_;
    std::unique_ptr<platform::Host> host_;
    std::unique_ptr<platform::ScriptDriver> driver_;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path freshFolder();

// Every file in the edition folders under root, laid out as content/ is, to
// build a library from; the texts live as long as the object.
class ContentFolder {
public:
    explicit ContentFolder(const std::filesystem::path& root);
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    const std::vector<content::EmbeddedFile>& files() const { return files_; }

private:
    std::vector<std::pair<std::string, std::string>> read_;  // path below root, text
    std::vector<content::EmbeddedFile> files_;
};

}  // namespace testing_support
