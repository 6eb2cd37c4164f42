// signquiz: the app in a window on the SDL2 backend.
#include <SDL.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/display_check.hpp"
#include "content/content_error.hpp"
#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "platform/host.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_clock.hpp"
#include "platform/sdl/window.hpp"

int main(int argc, char** argv) {
    std::string problem;
    auto options = platform::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "signquiz: " << problem << "\n"
                  << "usage: signquiz [--screen NAME] [--data-dir DIR] [--seed N] [--language CODE] [--assets DIR] "
                     "[--verbose]\n";
        return 2;
    }
    try {
        content::ContentLibrary::embedded();
    } catch (const content::ContentError& e) {
        std::cerr << "signquiz: " << e.what() << "\n";
        return 1;
    }

    const layouts::AppRegistries app = app::withDisplayCheck();

    try {
        platform::sdl::Report report = platform::sdl::stderrReport();
        if (!options->echoLog) options->settingsWarnings = report;  // --verbose prints the whole log already
        // First, so that without a display the app says so at once and writes no setting.
        platform::sdl::Display display;
        platform::sdl::SdlClock clock;
        platform::sdl::SdlAudio audio;
        platform::Host host(*options, clock, audio, app.layouts, app.components);
        // After video started, so no two SDL subsystems start at once; only a sound played waits for it.
        audio.openInBackground(host.resources(), report);

        std::string first = options->screen.empty() ? layouts::kFirstScreen : options->screen;
        if (!host.engine().open(first)) {
            if (!options->screen.empty()) {
                std::cerr << "signquiz: no screen named \"" << first << "\"\n";
                return 1;
            }
            std::cerr << "signquiz: the app has no screen \"" << first << "\" yet; showing \""
                      << app::kDisplayCheckScreen << "\" instead\n";
            host.engine().open(app::kDisplayCheckScreen);
        }
        platform::sdl::FontLibrary fonts(report);
        // Opened on the first screen, whose pictures are read meanwhile for its first frame.
        platform::sdl::Window window(platform::sdl::WindowOptions{}, host.resources(), fonts, report, &host.engine());
        window.run(host.engine());
    } catch (const platform::sdl::NoDisplay& e) {
        std::filesystem::path driver = std::filesystem::path(argv[0]).parent_path() / "signquiz-driver";
        std::cerr << "signquiz: " << e.what() << "; the headless driver " << driver.string()
                  << " runs the app without one\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "signquiz: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
