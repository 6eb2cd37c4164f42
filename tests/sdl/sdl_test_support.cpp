/*
 * Builds what the SDL tests run on and measures the pictures they draw. The resource folder, the
 * font library and its report lines are function-local statics, made at first use and shared by
 * the whole test program. A TestApp joins that folder, a fresh data folder and a Probe's registry
 * into a Host; as the engine runs, ProbeComponent writes into the Probe's log, so the Probe must
 * outlive the app. The counting functions compare pixels through pixel and differs, which leaves
 * alpha out.
 */
#include "sdl_test_support.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "support/app_session.hpp"

namespace sdl_test {

namespace {

// Keeps no state of its own: every instance the registry makes writes to the same Probe, so the
// counts add up across instances and can be read after they are gone.
class ProbeComponent : public platform::Component {
public:
    explicit ProbeComponent(Probe& probe) : probe_(probe) {
        operation("press", [this] {
            ++probe_.log.presses;
            if (probe_.quitOnPress) ctx().quit();
        });
        operation("mute", [this] { ctx().setAudioPaused(true); });
    }

private:
    void frame() override {
        ++probe_.log.frames;
        probe_.log.backWentDown += ctx().backWentDown();
        probe_.log.backHeld += ctx().backHeld();
        if (probe_.keepBusy) nextFrame([] {});
        // The current frame is already counted, so with quitAfterFrames 3 the third frame asks to
        // quit, and so does any later one. Zero means never.
        if (probe_.quitAfterFrames > 0 && probe_.log.frames >= probe_.quitAfterFrames) ctx().quit();
    }
    void focus(bool focused) override { probe_.log.focus.push_back(focused); }
    void pause(bool paused) override { probe_.log.pause.push_back(paused); }

    Probe& probe_;
};

void writePng(const std::filesystem::path& file, Uint8 r, Uint8 g, Uint8 b, int size = 64) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A fifth of a second of a quiet tone, 16-bit mono PCM.
void writeWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // 22050 / 5 gives 4410 samples, which at two bytes each make 8820 bytes of sound.
    const uint32_t rate = 22050, samples = rate / 5;
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the machine's own byte order, while WAV wants little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself: 36 of remaining header plus
    // 8820 of data is 8856.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The cast to int16_t comes first because converting a negative double straight to an unsigned
    // type is undefined.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1))));
}

std::vector<std::string>& reports() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace

void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

platform::sdl::FontLibrary& fonts() {
    static platform::sdl::FontLibrary library([](const std::string& line) { reports().push_back(line); });
    return library;
}

// Asks for every face's file first, so the reports are complete even when no test has used some of
// the faces.
const std::vector<std::string>& fontReports() {
    for (platform::sdl::Face face : platform::sdl::kFaces) fonts().file(face);  // looked up on first use
    return reports();
}

const std::filesystem::path& resourceFolder() {
    // Made once for the test program and removed when it ends.
    struct Folder {
        std::filesystem::path root = testing_support::freshFolder();
        Folder() {
            writePng(root / "signs" / "T_1.png", 255, 0, 0);
            writePng(root / "signs" / "T_2.png", 0, 0, 255);
            writePng(root / "signs" / "T_512.png", 0, 255, 0, 512);
            writePng(root / "signs" / "T_512b.png", 0, 0, 255, 512);
            writePng(root / "ui" / "white.png", 255, 255, 255);
            writeWav(root / "sounds" / "beep.wav");
        }
        ~Folder() {
            // With an error code remove_all does not throw on a filesystem error; an exception
            // leaving a destructor would end the program.
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        }
    };
    static const Folder folder;
    return folder.root;
}

Probe::Probe() {
    // The factory captures this, so a Probe must stay at its address: a copy's registry would
    // still feed the first one's log.
    components.add("probe", [this] { return std::make_unique<ProbeComponent>(*this); });
}

TestApp::TestApp(platform::LayoutRegistry layouts, Probe& probe, std::string screen, platform::Clock& clock,
                 platform::AudioOutput& audio)
    : dataDir_(testing_support::freshFolder()), layouts_(std::move(layouts)) {
    platform::HostOptions options;
    options.dataDir = dataDir_;
    options.resources = resourceFolder();
    // A fixed seed and language keep runs comparable.
    options.seed = 1;
    options.language = "en_US";
    host_ = std::make_unique<platform::Host>(options, clock, audio, layouts_, probe.components);
    host_->engine().open(screen);
}

TestApp::~TestApp() {
    // The host goes first, so it no longer uses the data folder when that is removed.
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

platform::LayoutRegistry screen(const std::string& name, std::vector<platform::LayoutNode> nodes,
                                platform::Color background) {
    platform::LayoutRegistry registry;
    // Captured by value, because the registry calls this after screen has returned; each call
    // builds a new layout from its own copy of the nodes.
    registry.add(name, [name, nodes, background] {
        platform::Layout layout;
        layout.screen = name;
        layout.root.name = "root";
        layout.root.rect = {0, 0, 720, 1280};
        layout.root.color = background;
        layout.root.components.push_back({"probe", {}, {}});
        layout.root.children = nodes;
        return layout;
    });
    return registry;
}

Rgba pixel(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    // Rows may be padded, so the step is pitch and not width: with pitch 256 and 4 bytes a pixel,
    // (3, 2) lies at byte 2 * 256 + 12 = 524. Coordinates are not checked, so callers must stay
    // inside the surface.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Rgba c{};
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

// One channel beyond the tolerance is enough, and a difference equal to it still matches: at 24,
// 231 against 255 is the same and 230 is not.
bool differs(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance;
}

// A rectangle of {-10, 0, 30, 20} on a 64 px surface becomes {0, 0, 20, 20}; without overlap the
// size is zero and the callers' loops do not run.
SDL_Rect clipped(SDL_Surface* s, SDL_Rect r) {
    SDL_Rect all{0, 0, s->w, s->h}, out{};
    if (!SDL_IntersectRect(&r, &all, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

int countOther(SDL_Surface* s, SDL_Rect r, Rgba colour, int tolerance) {
    r = clipped(s, r);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += differs(pixel(s, x, y), colour, tolerance);
    return n;
}

SDL_Rect otherBounds(SDL_Surface* s, SDL_Rect r, Rgba colour, int tolerance) {
    r = clipped(s, r);
    // Clipped coordinates are never negative, so x1 still at -1 after the loops means no pixel
    // differed.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (differs(pixel(s, x, y), colour, tolerance)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends belong to the box, hence the + 1: columns 10 to 14 are 5 wide.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int countOtherOutside(SDL_Surface* s, const std::vector<SDL_Rect>& rects, Rgba colour, int tolerance) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            SDL_Point p{x, y};
            // A pixel under several rects is left out just once, and with no rects the whole
            // surface counts. The right and bottom edges lie outside: {0, 0, 10, 10} covers 0 to
            // 9.
            bool inside = std::any_of(rects.begin(), rects.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
            if (!inside) n += differs(pixel(s, x, y), colour, tolerance);
        }
    return n;
}

// Position and size are rounded separately, halves away from zero, so x 0.4 with w 10.4 gives 0
// and 10, although the right edge at 10.8 would round to 11.
SDL_Rect pixels(const platform::Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
            static_cast<int>(std::lround(r.h))};
}

}  // namespace sdl_test
