// What the real app costs on the SDL backend, with sign pictures of 512 px
// as the real art has: the first frame from a cold start, opening a catalogue
// panel, one frame of the pulsing menu, an idle screen, and the memory left
// after visiting every screen of every edition.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/app_walk.hpp"
#include "bench/cjk_floor.hpp"
#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "layouts/app_registries.hpp"
#include "platform/host.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/offscreen_shot.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_clock.hpp"
#include "platform/sdl/window.hpp"

namespace {

namespace fs = std::filesystem;
using platform::Engine;

constexpr double kFrame = 1.0 / 60;

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

fs::path freshDataDir() {
    static int n = 0;
    fs::path dir = fs::temp_directory_path() / ("signquiz-bench-app-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::remove_all(dir);
    return dir;
}

platform::sdl::FontLibrary& fonts() {
    static platform::sdl::FontLibrary library;
    return library;
}

// The real app headless, drawn offscreen at the window's size.
struct AppRun {
    fs::path dataDir = freshDataDir();
    platform::ManualClock clock;
    platform::SilentAudio audio;
    std::unique_ptr<platform::Host> host;
    std::unique_ptr<platform::sdl::OffscreenShot> shot;

    explicit AppRun(const std::string& screen, int lingua = 1) {
        platform::HostOptions options;
        options.dataDir = dataDir;
        options.resources = platform::defaultResourceRoot();
        options.seed = 7;
        const layouts::AppRegistries& app = layouts::appRegistries();
        host = std::make_unique<platform::Host>(options, clock, audio, app.layouts, app.components);
        host->store().write("lingua", lingua);
        newRenderer();
        open(screen);
    }
    ~AppRun() {
        shot.reset();
        host.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    Engine& engine() { return host->engine(); }
    void newRenderer() {
        platform::sdl::WindowOptions window;
        shot = std::make_unique<platform::sdl::OffscreenShot>(host->resources(), fonts(), platform::sdl::stderrReport(),
                                                              window.width, window.height);
    }
    void frame() {
        clock.advance(kFrame);
        engine().runFrame();
    }
    void open(const std::string& screen) {
        engine().open(screen);
        frame();
        frame();
    }
    bool tap(const std::string& name) {
        return bench::tapMiddle(engine(), name, [this] { frame(); });
    }
    // Scrolls a panel to its end, drawing every step.
    void scrollThrough(const std::string& list) {
        bench::scrollToEnd(engine(), list, [this] {
            frame();
            shot->draw(engine());
        });
    }
};

// The same walker drawing every screen it opens and every tap.
struct DrawingWalk {
    AppRun& run;
    void open(const std::string& screen) {
        run.open(screen);
        run.shot->draw(run.engine());
    }
    bool tap(const std::string& name) {
        if (!run.tap(name)) return false;
        run.shot->draw(run.engine());
        return true;
    }
    void scrollThrough(const std::string& list) { run.scrollThrough(list); }
};

struct CataloguePanel {
    std::string folder, panel;
    int lingua = 0;
    size_t signs = 0;
};

// The catalogue panel of all editions whose number of signs is nearest to n.
CataloguePanel panelNearest(size_t n) {
    CataloguePanel best;
    auto distance = [&](size_t signs) { return signs > n ? signs - n : n - signs; };
    for (const content::Edition& e : content::editions()) {
        const auto* entries = content::ContentLibrary::embedded().catalogue(e.folder);
        if (!entries) continue;
        for (const char* panel : bench::kPanels) {
            size_t count = 0;
            for (const content::CatalogueEntry& c : *entries) count += c.panel == panel;
            if (count > 0 && (best.signs == 0 || distance(count) < distance(best.signs)))
                best = {std::string(e.folder), panel, e.code, count};
        }
    }
    return best;
}

std::string catalogueScreen(int lingua) {
    return std::string(*content::screenName(lingua, content::ScreenColumn::catalogue));
}

// From a new process's point of view, as main() starts the app: video, the
// app's services, audio opened on this machine's device (none on a server),
// the splash opened, fonts and a window, until the first frame presented that
// shows the splash with its picture. Counter frames: the frames presented
// until then (1: the first frame shows it).
void BM_AppFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("SDL_AUDIODRIVER");
    const layouts::AppRegistries& app = layouts::appRegistries();
    content::ContentLibrary::embedded();
    const fs::path resources = platform::defaultResourceRoot();
    long frames = 0;
    for (auto _ : state) {
        fs::path dataDir = freshDataDir();
        {
            platform::sdl::Display display;
            platform::HostOptions options;
            options.dataDir = dataDir;
            options.resources = resources;
            platform::sdl::SdlClock clock;
            platform::sdl::SdlAudio audio;
            platform::Host host(options, clock, audio, app.layouts, app.components);
            audio.openInBackground(host.resources(), [](const std::string&) {});
            host.engine().open(layouts::kFirstScreen);
            platform::sdl::FontLibrary fonts([](const std::string&) {});
            platform::sdl::Window window(platform::sdl::WindowOptions{}, host.resources(), fonts,
                                         platform::sdl::stderrReport(), &host.engine());
            while (window.draws() == 0 || !window.renderer().drewEveryPicture()) window.step(host.engine());
            frames += window.draws();
            state.PauseTiming();
        }
        fs::remove_all(dataDir);
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AppFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

// The floor the first frame is measured against: a bare SDL2 program opening
// the same window and drawing one line of CJK text in a font found by fontconfig.
void BM_FloorFirstFrameOneCjkLine(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        TTF_Init();
        FcInit();
        { bench::CjkFloor floor; }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}
BENCHMARK(BM_FloorFirstFrameOneCjkLine)->Unit(benchmark::kMillisecond)->Iterations(15);

// A tap on a category of the catalogue menu and the frame that shows the
// panel with its pictures, none read before: the panel with the number of
// signs nearest to the argument (1000: the largest of all).
void BM_CatalogueOpenPanel(benchmark::State& state) {
    CataloguePanel p = panelNearest(static_cast<size_t>(state.range(0)));
    AppRun run(catalogueScreen(p.lingua), p.lingua);
    for (auto _ : state) {
        state.PauseTiming();
        run.tap("voltarbotoes");
        run.newRenderer();
        run.shot->draw(run.engine());
        state.ResumeTiming();
        run.tap(bench::panelButton(p.panel));
        run.shot->draw(run.engine());
    }
    state.SetLabel(p.folder + " " + p.panel);
    state.counters["signs"] = static_cast<double>(p.signs);
}
BENCHMARK(BM_CatalogueOpenPanel)->Arg(15)->Arg(1000)->Unit(benchmark::kMillisecond);

// Frames run and drawn only when they changed, as the window does, from the
// revision last shown; counter drawn: the share of frames that were drawn.
void framesDrawnWhenChanged(benchmark::State& state, AppRun& run, uint64_t shown) {
    long drawn = 0;
    for (auto _ : state) {
        run.frame();
        if (run.engine().revision() != shown) {
            run.shot->draw(run.engine());
            shown = run.engine().revision();
            ++drawn;
        }
    }
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

// One frame of the menu while its buttons pulse, drawn when it changed as
// the window does; averaged over whole grow, hold and shrink cycles.
void BM_MenuPulsingFrame(benchmark::State& state) {
    AppRun run("menu");
    framesDrawnWhenChanged(state, run, 0);
}
BENCHMARK(BM_MenuPulsingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The same on a screen where nothing moves: the category choice.
void BM_StaticScreenIdleFrame(benchmark::State& state) {
    AppRun run(std::string(*content::screenName(1, content::ScreenColumn::categoryChoice)));
    run.shot->draw(run.engine());
    framesDrawnWhenChanged(state, run, run.engine().revision());
}
BENCHMARK(BM_StaticScreenIdleFrame)->Unit(benchmark::kMicrosecond);

// Every screen of every edition opened and drawn, every catalogue panel
// scrolled through to its end; the memory this process holds before, at its
// peak and after, and how much of it the renderer's textures take.
void BM_MemoryAfterVisitingEveryScreen(benchmark::State& state) {
    for (auto _ : state) {
        AppRun run("splash");
        run.shot->draw(run.engine());
        double before = bench::statusMiB("VmRSS:");
        resetPeakMemory();
        DrawingWalk walk{run};
        bench::visitEveryScreen(run.host->store(), walk);
        state.counters["rss_before_MiB"] = before;
        state.counters["rss_peak_MiB"] = bench::statusMiB("VmHWM:");
        state.counters["rss_after_MiB"] = bench::statusMiB("VmRSS:");
        state.counters["rss_file_after_MiB"] = bench::statusMiB("RssFile:");
        state.counters["pictures_cached"] = static_cast<double>(run.shot->renderer().cachedPictures());
        state.counters["textures_MiB"] = static_cast<double>(run.shot->renderer().cachedBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_MemoryAfterVisitingEveryScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
