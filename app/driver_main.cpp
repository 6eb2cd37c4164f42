// signquiz-driver: the real app on the headless backend, driven by commands
// read from standard input, one per line. Its shot command draws the screen
// with the SDL renderer on a software surface, so no display is needed.
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/display_check.hpp"
#include "content/content_error.hpp"
#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "platform/headless/script_driver.hpp"
#include "platform/host.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/offscreen_shot.hpp"
#include "platform/stop_signals.hpp"

int main(int argc, char** argv) {
    std::string problem;
    auto options = platform::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "signquiz-driver: " << problem << "\n"
                  << "usage: signquiz-driver [--screen NAME] [--data-dir DIR] [--seed N] [--language CODE] [--assets DIR]\n";
        return 2;
    }
    try {
        content::ContentLibrary::embedded();
    } catch (const content::ContentError& e) {
        std::cerr << "signquiz-driver: " << e.what() << "\n";
        return 1;
    }
    const layouts::AppRegistries app = app::withDisplayCheck();
    platform::ManualClock clock;
    platform::SilentAudio audio;
    platform::Host host(*options, clock, audio, app.layouts, app.components);
    std::string first = options->screen.empty() ? layouts::kFirstScreen : options->screen;
    if (!host.engine().open(first)) {
        std::cout << platform::ScriptDriver::noSuchScreen(first) << std::endl;
    }

    // Fonts and the software renderer are set up at the first shot only.
    std::unique_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<platform::sdl::OffscreenShot> shot;
    auto takeShot = [&](const std::string& file) -> std::string {
        try {
            if (!shot) {
                fonts = std::make_unique<platform::sdl::FontLibrary>();
                shot = std::make_unique<platform::sdl::OffscreenShot>(host.resources(), *fonts);
            }
            return shot->save(host.engine(), file);
        } catch (const std::exception& e) {
            return e.what();
        }
    };
    platform::ScriptDriver driver(host, clock, takeShot);
    // A stop signal ends the driver as the end of its input does: the store
    // commits what it holds as the host closes.
    platform::StopSignals stop({SIGTERM, SIGINT, SIGHUP}, true);
    driver.runAll(std::cin, std::cout, &platform::StopSignals::heard);
    return 0;
}
