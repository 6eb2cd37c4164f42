// Everything one run of the app needs around the engine: log, store, random
// source, resources and the ads and analytics recorders, set up from the
// command line. The backend brings its clock and audio.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/debug_log.hpp"
#include "platform/engine.hpp"
#include "platform/resources.hpp"
#include "platform/settings_store.hpp"

namespace platform {

struct HostOptions {
    std::string screen;                  // the first screen; empty: the app's own
    std::filesystem::path dataDir;       // empty: the user's data folder
    std::optional<uint32_t> seed;        // empty: from the clock
    std::optional<std::string> language; // a locale; empty: from the environment
    std::filesystem::path resources;     // empty: the packaged resources
    bool echoLog = false;
    SettingsStore::Warnings settingsWarnings;  // also given each settings warning; empty: the log only
};

// Parses --screen, --data-dir, --seed, --language, --assets, --verbose.
// On a bad argument, fills error with what is wrong and returns nothing.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error);

// The user's data folder: $XDG_DATA_HOME/signquiz or ~/.local/share/signquiz.
std::filesystem::path defaultDataDir();
std::string localeFromEnvironment();

class Host {
public:
    Host(const HostOptions& options, Clock& clock, AudioOutput& audio, const LayoutRegistry& layouts,
         const ComponentRegistry& components);

    Engine& engine() { return *engine_; }
    DebugLog& log() { return log_; }
    SettingsStore& store() { return *store_; }
    RecordingAnalytics& analytics() { return *analytics_; }
    RecordingMobileAds& ads() { return *ads_; }
    RecordingSecondNetwork& secondNetwork() { return *second_; }
    const ResourceFolder& resources() const { return *resources_; }

private:
    DebugLog log_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<SeededRandom> random_;
    std::unique_ptr<ResourceFolder> resources_;
    std::unique_ptr<RecordingMobileAds> ads_;
    std::unique_ptr<RecordingSecondNetwork> second_;
    std::unique_ptr<RecordingAnalytics> analytics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform
