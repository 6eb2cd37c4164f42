/*
 * Turns the command line and environment into the services one run needs, then builds the engine
 * on them. Parsing only records what was given; the Host constructor fills each gap from the
 * environment, the clock or a default. Parsing stops at the first bad argument, so no partly
 * filled options are returned.
 */
#include "platform/host.hpp"

#include <charconv>
#include <chrono>
#include <cstdlib>

namespace platform {

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value so the loop does not read it as an option. Whatever follows is
        // taken: in "--screen --verbose" the screen is named "--verbose".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--verbose") {
            o.echoLog = true;
        } else if (a == "--screen" || a == "--data-dir" || a == "--seed" || a == "--language" || a == "--assets") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--screen") o.screen = *v;
            else if (a == "--data-dir") o.dataDir = *v;
            else if (a == "--language") o.language = *v;
            else if (a == "--assets") o.resources = *v;
            else {
                uint32_t seed = 0;
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                // Both checks are needed: 4294967296 and -1 set ec, while 12x parses as 12 and is
                // caught only because end stops at the x.
                if (ec != std::errc{} || end != v->data() + v->size()) {
                    error = "--seed takes a whole number from 0 to 4294967295, not \"" + *v + "\"";
                    return std::nullopt;
                }
                o.seed = seed;
            }
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "signquiz";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "signquiz";
    return "signquiz-data";
}

std::string localeFromEnvironment() {
    // The first non-empty variable wins; one set to an empty string counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "";
}

Host::Host(const HostOptions& options, Clock& clock, AudioOutput& audio, const LayoutRegistry& layouts,
           const ComponentRegistry& components)
    : log_(options.echoLog) {
    std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    store_ = std::make_unique<SettingsStore>(dataDir, log_, options.settingsWarnings);
    // A given seed of 0 is used as it is; otherwise the cast keeps the low 32 bits of the clock's
    // tick count.
    uint32_t seed = options.seed ? *options.seed
                                 : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_ = std::make_unique<SeededRandom>(seed);
    resources_ = std::make_unique<ResourceFolder>(options.resources.empty() ? defaultResourceRoot() : options.resources);
    PlatformSettings settings = PlatformSettings::load((dataDir / "platform.ini").string(), log_);
    ads_ = std::make_unique<RecordingMobileAds>(log_);
    second_ = std::make_unique<RecordingSecondNetwork>(log_, settings.secondNetworkReady);
    analytics_ = std::make_unique<RecordingAnalytics>(log_, settings.analyticsStatus, settings.analyticsDelaySeconds);
    // An empty --language still counts as given, so the environment is not asked, unlike an empty
    // folder option, which falls back to its default.
    DeviceLanguage language = languageFromLocale(options.language ? *options.language : localeFromEnvironment());
    // Built last because it needs the services above, and declared last in Host so that it is
    // destroyed before them.
    engine_ = std::make_unique<Engine>(
        EngineServices{*store_, log_, clock, *random_, audio, *resources_, *ads_, *second_, *analytics_, settings, language},
        layouts, components);
}

}  // namespace platform
