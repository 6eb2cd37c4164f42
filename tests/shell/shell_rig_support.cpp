/*
 * Runs shell components on an engine that is created late: the rig first registers the components
 * and sets up the recording layers, screens are added as layout factories, and the first open()
 * binds them into one engine. After that the clock moves only through frames(), which tap() also
 * calls to get its tap handled. Shell state kept per process is reset before and after each rig,
 * so tests in one program do not affect each other.
 */
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "content/quiz_variant.hpp"
#include "shell/register_shell.hpp"
#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace shell_test {

// Members are initialised in the order they are declared, so second and analytics read settings
// before settings_ moves it away.
ShellRig::ShellRig(platform::DeviceLanguage language, platform::PlatformSettings settings)
    : second(debugLog, settings.secondNetworkReady),
      analytics(debugLog, settings.analyticsStatus, settings.analyticsDelaySeconds),
      settings_(std::move(settings)),
      language_(language) {
    shell::resetProcessState();
    shell::registerShellComponents(components);
}

// The engine goes before the services it was given; the analytics workers are then joined, so none
// still runs when the log is destroyed.
ShellRig::~ShellRig() {
    engine_.reset();
    analytics.waitForChecks();
    shell::resetProcessState();
}

void ShellRig::addScreen(std::string name, platform::LayoutNode root) {
    // The factory holds its own copies and returns a new Layout on each call, so the caller's node
    // may go away.
    layouts.add(name, [name, root] { return platform::Layout{name, root}; });
}

// Must come before frames(), tap(), find() and screen(), which all use engine_ and find it null
// until then.
void ShellRig::open(std::string_view screen) {
    if (!engine_)
        engine_ =
            std::make_unique<platform::Engine>(platform::EngineServices{store, debugLog, clock, random, audio, pictures,
                                                                        ads, second, analytics, settings_, language_},
                                               layouts, components);
    engine_->open(screen);
}

void ShellRig::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves before the frame runs, so the frame sees the new time; frames(60) covers
        // one second.
        clock.advance(1.0 / 60.0);
        engine_->runFrame();
    }
}

void ShellRig::tap(std::string_view name) {
    const platform::Object* target = find(name);
    if (!target) throw std::invalid_argument("no visible object named " + std::string(name));
    platform::Rect r = engine_->absoluteRect(target);
    engine_->tap(r.x + r.w / 2, r.y + r.h / 2);
    frames(1);
}

std::vector<std::string> ShellRig::log() {
    analytics.waitForChecks();
    return debugLog.all();
}

DataDir::DataDir(std::string_view platformIni) : path_(testing_support::freshFolder()) {
    // An empty text writes no file at all, so the folder then has no platform.ini.
    if (!platformIni.empty()) std::ofstream(path_ / "platform.ini") << platformIni;
}

DataDir::~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const std::string& shellPictureFolder() {
    // Constructed before path, whose initialiser writes into it; being static, it removes the
    // folder when the program ends.
    static const DataDir folder;
    static const std::string path = [] {
        std::vector<std::filesystem::path> names = {"ui/sound_on.png", "ui/sound_off.png", "ui/splash1.png",
                                                    "ui/splash2.png"};
        for (const content::Edition& e : content::editions())
            names.push_back("flags/" + std::string(e.countryWord) + ".png");
        for (const std::filesystem::path& name : names) {
            std::filesystem::create_directories((folder.path() / name).parent_path());
            std::ofstream(folder.path() / name) << "";
        }
        return folder.path();
    }();
    return path;
}

long countLines(const std::vector<std::string>& log, std::string_view line) {
    return std::count(log.begin(), log.end(), line);
}

platform::LayoutNode node(std::string name, platform::ObjectKind kind, platform::Rect rect) {
    platform::LayoutNode n;
    n.name = std::move(name);
    n.kind = kind;
    n.rect = rect;
    return n;
}

platform::LayoutNode tapButton(std::string name, platform::Rect rect, std::string operation) {
    platform::LayoutNode n = node(std::move(name), platform::ObjectKind::button, rect);
    n.onTap = platform::TapBinding{std::move(operation), ""};
    return n;
}

}  // namespace shell_test
