// One frame of a busy screen drawn by the SDL renderer on a software
// surface: the steady frame, with pictures and laid-out texts cached, and the
// first frame of a screen, which lays every text out and loads every picture.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "layouts/widgets.hpp"
#include "platform/host.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/offscreen_shot.hpp"

namespace {

namespace fs = std::filesystem;

// The six texts cover Latin, Chinese, Arabic and Korean script, Arabic running right to left. The
// loops below pick them with % 6, so a text added or removed needs that number changed too.
const char* const kTexts[] = {
    "Proibido estacionar e parar do lado em que está colocada a placa",
    "禁止机动车驶入，注意前方施工区域",
    "ممنوع مرور الشاحنات الثقيلة التي يزيد وزنها عن 3.5 طن",
    "좌회전 금지 표지판입니다. 교차로에서 좌회전할 수 없습니다",
    "Señal de advertencia: curva peligrosa hacia la derecha ",
    "Stop sign: come to a complete stop",
};

// The blocks are stacked so that none overlaps. The last answer button ends at 460 + 390 + 110 =
// 960, the notes fill two columns and three rows from 990 to 1134, and the list takes 1140 to
// 1280.
platform::Layout busyScreen() {
    using layouts::palette::white;
    platform::Layout layout{"busy", layouts::screenRoot()};
    platform::LayoutNode& root = layout.root;
    root.add(layouts::panel("header", {0, 0, 720, 110}, layouts::palette::header));
    root.add(layouts::label("title", {20, 15, 680, 80}, "Pergunta 12/51", 48, white));
    root.add(layouts::image("sign", {210, 130, 300, 300}, white, "SIGN_1"));
    for (int i = 0; i < 4; ++i)
        root.add(layouts::button("answer" + std::to_string(i), {40, 460 + 130.0f * i, 640, 110}, "", kTexts[i]));
    for (int i = 0; i < 6; ++i)
        root.add(layouts::label("note" + std::to_string(i), {10 + 360.0f * (i % 2), 990 + 48.0f * (i / 2), 340, 48},
                                kTexts[i % 6], 20));
    platform::LayoutNode& list = root.add(layouts::scrollPanel("list", {0, 1140, 720, 140}, white));
    // Twenty rows of 40 make 800 units of content in a panel 140 high, so most rows overflow it.
    // The + 2 starts the list at another text than the notes.
    for (int i = 0; i < 20; ++i)
        list.add(layouts::label("row" + std::to_string(i), {20, 40.0f * i, 680, 40}, kTexts[(i + 2) % 6], 28));
    return layout;
}

// The app's machinery around the busy screen, with a resource folder of one picture.
struct Bench {
    // The process id keeps two runs at the same time from sharing, and deleting, one folder.
    fs::path folder = fs::temp_directory_path() / ("signquiz-bench-" + std::to_string(::getpid()));
    platform::LayoutRegistry layouts;
    platform::ComponentRegistry components;
    platform::ManualClock clock;
    platform::SilentAudio audio;
    std::unique_ptr<platform::Host> host;
    platform::sdl::FontLibrary fonts;

    Bench() {
        // The picture must be on disk under the name the "sign" image asks for, SIGN_1, before a
        // frame is drawn.
        fs::create_directories(folder / "signs");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 20, 40, 255));
        IMG_SavePNG(s, (folder / "signs" / "SIGN_1.png").string().c_str());
        SDL_FreeSurface(s);
        // The layout is registered before the host opens it by the same name.
        layouts.add("busy", busyScreen);
        platform::HostOptions options;
        options.dataDir = folder / "data";
        options.resources = folder;
        // A fixed seed keeps random choices from differing between runs.
        options.seed = 1;
        host = std::make_unique<platform::Host>(options, clock, audio, layouts, components);
        host->engine().open("busy");
    }
    ~Bench() {
        // The host goes first, because its data folder lies inside the folder removed next. The
        // error_code overload keeps a failed removal from throwing out of the destructor.
        host.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_SdlRenderBusyScreenSteadyFrame(benchmark::State& state) {
    Bench b;
    platform::sdl::OffscreenShot shot(b.host->resources(), b.fonts);
    // This draw runs before the timed loop, so the cost of filling the caches stays out of the
    // result.
    shot.draw(b.host->engine());
    for (auto _ : state) shot.draw(b.host->engine());
}
BENCHMARK(BM_SdlRenderBusyScreenSteadyFrame)->Unit(benchmark::kMillisecond);

void BM_SdlRenderBusyScreenFirstFrame(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        // A new shot on each pass starts without the last one's cached pictures and texts. Its
        // construction and destruction are timed too, while the host and the font library are
        // shared by all passes.
        platform::sdl::OffscreenShot shot(b.host->resources(), b.fonts);
        shot.draw(b.host->engine());
    }
}
BENCHMARK(BM_SdlRenderBusyScreenFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
