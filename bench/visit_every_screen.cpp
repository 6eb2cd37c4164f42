// The app as main starts it, in a real window, driven through every screen of
// every edition with every catalogue panel scrolled to its end, each drawn and
// presented; prints the peak resident memory. Pictures come from --assets DIR
// (bench/real_window.py passes the build's own).
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/app_walk.hpp"
#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "layouts/app_registries.hpp"
#include "platform/host.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_clock.hpp"
#include "platform/sdl/window.hpp"

namespace {

struct Visit {
    platform::Engine& engine;
    platform::sdl::Window& window;

    // Frames until the screen and its pictures are drawn; an event wakes an idle window.
    void settle() {
        for (int i = 0; i < 200; ++i) {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
            window.step(engine);
            if (i >= 2 && engine.screenReady() && !window.renderer().waitingForPictures() &&
                !window.renderer().picturesArrived())
                return;
        }
    }
    void open(const std::string& screen) {
        engine.open(screen);
        settle();
    }
    bool tap(const std::string& name) {
        return bench::tapMiddle(engine, name, [this] { settle(); });
    }
    void scrollThrough(const std::string& list) {
        bench::scrollToEnd(engine, list, [this] { settle(); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    auto options = platform::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!options) {
        std::cerr << "signquiz_visit: " << problem << "\n";
        return 2;
    }
    content::ContentLibrary::embedded();
    const layouts::AppRegistries& app = layouts::appRegistries();
    platform::sdl::Display display;
    platform::sdl::SdlClock clock;
    platform::sdl::SdlAudio audio;
    platform::Host host(*options, clock, audio, app.layouts, app.components);
    audio.openInBackground(host.resources(), [](const std::string&) {});
    host.engine().open(layouts::kFirstScreen);
    platform::sdl::FontLibrary fonts([](const std::string&) {});
    platform::sdl::Window window(platform::sdl::WindowOptions{}, host.resources(), fonts, [](const std::string&) {},
                                 &host.engine());
    Visit v{host.engine(), window};
    v.settle();
    double start = bench::statusMiB("VmHWM:");
    bench::visitEveryScreen(host.store(), v);
    std::cout << "peak_at_first_screen_MiB " << start << "\npeak_MiB " << bench::statusMiB("VmHWM:") << "\nafter_MiB "
              << bench::statusMiB("VmRSS:") << "\nanon_after_MiB " << bench::statusMiB("RssAnon:") << "\nfile_after_MiB "
              << bench::statusMiB("RssFile:") << "\ntextures_MiB "
              << static_cast<double>(window.renderer().cachedBytes()) / (1 << 20) << "\n";
    return 0;
}
