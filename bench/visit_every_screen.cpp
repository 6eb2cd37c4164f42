// The app as main starts it, in a real window, driven through every screen of
// every edition with every catalogue panel scrolled to its end, each drawn and
// presented; prints the peak resident memory. Pictures come from --assets DIR
// (bench/real_window.py passes the 512 px copy the benchmarks make).
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/app_walk.hpp"
#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "layouts/app_registries.hpp"
#include "platform/host.hpp"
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
        const platform::Object* o = engine.findVisible(name);
        if (!o) return false;
        platform::Rect r = engine.absoluteRect(o);
        engine.tap(r.x + r.w / 2, r.y + r.h / 2);
        settle();
        return true;
    }
    void scrollThrough(const std::string& list) {
        const platform::Object* o = engine.findVisible(list);
        if (!o) return;
        platform::Rect r = engine.absoluteRect(o);
        for (float last = -1; o->scrollOffset() != last;) {
            last = o->scrollOffset();
            engine.scroll(r.x + r.w / 2, r.y + r.h / 2, r.h / 4);
            settle();
        }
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
    platform::sdl::SdlClock clock;
    platform::sdl::SdlAudio audio;
    platform::Host host(*options, clock, audio, app.layouts, app.components);
    platform::sdl::FontLibrary fonts([](const std::string&) {});
    platform::sdl::Window window(platform::sdl::WindowOptions{}, host.resources(), fonts, [](const std::string&) {});
    audio.openInBackground(host.resources(), [](const std::string&) {});
    Visit v{host.engine(), window};
    v.open(layouts::kFirstScreen);
    double start = bench::statusMiB("VmHWM:");
    for (const content::Edition& e : content::editions()) {
        host.store().write("lingua", e.code);
        std::vector<std::string> screens = {"menu", "resultado", "resultadoadver", "resultadoauxiliar",
                                            "resultadoturismo", "resultadoteste"};
        for (std::string_view s : e.screens)
            if (!s.empty()) screens.emplace_back(s);
        std::string catalogue(*content::screenName(e.code, content::ScreenColumn::catalogue));
        for (const std::string& screen : screens) {
            v.open(screen);
            if (screen != catalogue) continue;
            for (const char* panel : {"regulamentacao", "advertencia", "auxiliar", "turismo"}) {
                if (!v.tap(bench::panelButton(panel))) continue;
                v.scrollThrough(std::string(panel) + "Lista");
                v.tap("voltarbotoes");
            }
        }
    }
    std::cout << "peak_at_first_screen_MiB " << start << "\npeak_MiB " << bench::statusMiB("VmHWM:") << "\nafter_MiB "
              << bench::statusMiB("VmRSS:") << "\nanon_after_MiB " << bench::statusMiB("RssAnon:") << "\nfile_after_MiB "
              << bench::statusMiB("RssFile:") << "\ntextures_MiB "
              << static_cast<double>(window.renderer().cachedBytes()) / (1 << 20) << "\n";
    return 0;
}
