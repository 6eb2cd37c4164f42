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
#include "platform/host.hpp"

namespace testing_support {

class AppSession {
public:
    // args as the driver takes them; without --data-dir a fresh folder is made and removed after.
    // The first screen is opened as the driver opens it; no frame has run yet.
    explicit AppSession(std::vector<std::string> args = {});
    ~AppSession();

    // Runs commands, one per line; returns what they answered.
    std::string run(std::string_view commands);
    nlohmann::json dump();
    nlohmann::json store();
    std::vector<std::string> log();  // lines since the last call
    int get(const std::string& key);

    // The visible object of that name in a dump, or null.
    static const nlohmann::json* find(const nlohmann::json& dump, std::string_view name);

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

}  // namespace testing_support
