/*
 * Runs a real SDL window on dummy drivers and checks what reaches the app, what is drawn and when
 * the loop ends. A test builds an app, then a window over the app's resources, and drives them
 * either with run(), which returns once something asks to quit, or with single step() calls until
 * enough is drawn. Input goes in through SDL's own event queue, which the whole process shares, so
 * leftovers are thrown away after a window opens and a test's events are pushed only after that.
 * Results are read from the probe's log, the window's draw count and single pixels read back from
 * the renderer.
 */
#include "platform/sdl/window.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "layouts/app_registries.hpp"
#include "layouts/widgets.hpp"
#include "platform/layout.hpp"
#include "platform/settings_store.hpp"
#include "platform/sdl/sdl_clock.hpp"
#include "platform/sdl/viewport.hpp"
#include "sdl_test_support.hpp"
#include "support/app_session.hpp"

namespace {

using platform::sdl::Window;

// A window on the dummy video driver over a one-button screen, timed by the real clock.
struct WindowedApp {
    // Members are destroyed in reverse order: the window goes first, then the app whose resources
    // it was given, and last the probe, clock and audio handed to the app.
    sdl_test::Probe probe;
    platform::sdl::SdlClock clock;
    platform::SilentAudio audio;
    std::unique_ptr<sdl_test::TestApp> app;
    std::unique_ptr<Window> window;

    WindowedApp() {
        // SDL picks its video driver when video starts, so this has to come before the window is
        // built.
        sdl_test::useDummyDrivers();
        app = std::make_unique<sdl_test::TestApp>(
            sdl_test::screen("test", {layouts::button("btn", {100, 200, 200, 100}, "press", "Botão")}), probe, "test",
            clock, audio);
        window = std::make_unique<Window>(platform::sdl::WindowOptions{"test", 450, 800}, app->host().resources(),
                                          sdl_test::fonts());
        // Pumping first moves what the system has pending into the queue, so the flush drops that
        // too. A quit left over from an earlier window would otherwise end the next run() at once.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

TEST(SdlWindow, AClickAtTheScaledPositionReachesTheButton) {
    WindowedApp w;
    w.probe.quitOnPress = true;
    // The middle of the button in layout units: 100 + 200/2 = 200 and 200 + 100/2 = 250. A
    // 720x1280 layout on 450x800 pixels scales by 0.625, so x 200 becomes 125.
    platform::sdl::Point at = platform::sdl::Viewport::fit(450, 800).toPixels(platform::sdl::Point{200, 250});
    // Press and release are both queued before the loop starts. The press they make is also what
    // ends run(), through quitOnPress.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    w.window->run(w.app->engine());
    EXPECT_EQ(w.probe.log.presses, 1);
    EXPECT_GE(w.window->draws(), 1);
}

TEST(SdlWindow, FramesRunWhileSomethingMovesAndTheCloseButtonEndsTheLoop) {
    WindowedApp w;
    w.probe.keepBusy = true;
    w.probe.quitAfterFrames = 5;
    w.window->run(w.app->engine());
    EXPECT_EQ(w.probe.log.frames, 5);

    // Building this second window empties the queue, so the quit event must be pushed after it.
    // Being queued before run(), it ends the loop before a single frame step.
    WindowedApp closed;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    closed.window->run(closed.app->engine());
    EXPECT_EQ(closed.probe.log.frames, 0);
}

TEST(SdlWindow, AnIdleAppWaitsForEventsAndDrawsOnlyWhatChanged) {
    WindowedApp w;
    // run() holds this thread until the app quits, so the quit has to come from another one; SDL
    // allows pushing events from any thread.
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    w.window->run(w.app->engine());
    // A std::thread destroyed while still joinable terminates the program.
    closer.join();
    // Busy, it would have run some 24 frames and drawn each; idle, it drew the screen once.
    EXPECT_LE(w.probe.log.frames, 6);
    EXPECT_EQ(w.window->draws(), 1);
}

// A closed terminal quits as the close button does: the loop ends and what
// changed is committed, busy or idle.
TEST(SdlWindow, AHangupQuitsAndCommits) {
    // Busy, the loop keeps coming round by itself; idle, it may be waiting for events when the
    // signal comes and still has to notice it.
    for (bool busy : {true, false}) {
        WindowedApp w;
        w.probe.keepBusy = busy;
        // Leaves an uncommitted change in the store, so dirty() being false at the end shows that
        // quitting wrote it out.
        w.app->host().store().write("lingua", 7);
        std::thread hangup([] {
            // SIGHUP ends a process by default, so the delay gives the loop time to be running,
            // with its handler in place, before the signal is sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(getpid(), SIGHUP);
        });
        w.window->run(w.app->engine());
        hangup.join();
        EXPECT_TRUE(w.app->engine().quitRequested()) << busy;
        EXPECT_FALSE(w.app->host().store().dirty()) << busy;
    }
    // signal() returns the previous setting, so this one call both reads what was left behind and
    // sets the default.
    EXPECT_EQ(signal(SIGHUP, SIG_DFL), SIG_DFL);  // the app's handler is gone once it has run
}

TEST(SdlWindow, APictureStillBeingReadAtTheFirstFrameIsDrawnWhenItComes) {
    sdl_test::useDummyDrivers();
    sdl_test::Probe probe;
    platform::sdl::SdlClock clock;
    platform::SilentAudio audio;
    sdl_test::TestApp app(sdl_test::screen("test", {layouts::sprite("sign", {0, 0, 720, 1280}, "T_512")}), probe,
                          "test", clock, audio);
    Window window(platform::sdl::WindowOptions{"test", 450, 800}, app.host().resources(), sdl_test::fonts());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Goes on until a frame is drawn and no picture is outstanding. The limit turns a picture that
    // never comes into a failed check below instead of a hang.
    for (int i = 0; i < 600 && (window.draws() == 0 || window.renderer().waitingForPictures()); ++i)
        ASSERT_TRUE(window.step(app.engine()));
    EXPECT_FALSE(window.renderer().waitingForPictures());
    Uint32 pixel = 0;
    // The centre of the 450x800 window, which the full-screen sprite covers.
    SDL_Rect at{225, 400, 1, 1};
    // The last size argument is the row pitch: one ARGB8888 pixel is 4 bytes.
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window.handle()), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
    // The mask drops the alpha byte and leaves RRGGBB, here pure green.
    EXPECT_EQ(pixel & 0xffffff, 0x00ff00u);
}

// The window's first frame is the first thing it shows: the screen with its
// pictures, whether they were read while the window opened or only then.
TEST(SdlWindow, TheFirstFrameShowsItsPicturesReadAheadOrNot) {
    sdl_test::useDummyDrivers();
    for (bool readAhead : {true, false}) {
        sdl_test::Probe probe;
        platform::sdl::SdlClock clock;
        platform::SilentAudio audio;
        platform::LayoutNode splash;
        splash.name = "splash";
        splash.kind = platform::ObjectKind::animation;
        splash.rect = {0, 0, 720, 1280};
        // The second state names another picture, so one can still be outstanding after the first
        // frame, which needs only T_512.
        splash.states = {{"first", "T_512", 60.0}, {"second", "T_512b", 0}};
        sdl_test::TestApp app(sdl_test::screen("test", {splash}), probe, "test", clock, audio);
        // Handing over the engine lets the window read the screen's pictures while it opens; with
        // null they are read only once stepping starts.
        Window window(platform::sdl::WindowOptions{"test", 450, 800}, app.host().resources(), sdl_test::fonts(),
                      platform::sdl::stderrReport(), readAhead ? &app.engine() : nullptr);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_FALSE(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_SHOWN) << "shown before its first frame";
        for (int i = 0; i < 60 && window.draws() == 0; ++i) ASSERT_TRUE(window.step(app.engine()));
        ASSERT_EQ(window.draws(), 1) << readAhead;
        EXPECT_TRUE(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_SHOWN) << readAhead;
        EXPECT_TRUE(window.renderer().drewEveryPicture()) << readAhead;
        Uint32 pixel = 0;
        SDL_Rect at{225, 400, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window.handle()), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
        EXPECT_EQ(pixel & 0xffffff, 0x00ff00u) << readAhead;
        // The animation's next picture, read ahead, is taken in without drawing the frame again.
        for (int i = 0; i < 600 && window.renderer().waitingForPictures(); ++i) ASSERT_TRUE(window.step(app.engine()));
        EXPECT_FALSE(window.renderer().waitingForPictures()) << readAhead;
        EXPECT_EQ(window.draws(), 1) << readAhead;
    }
}

// The first frame waits for its pictures: one whose file is gone or broken is had
// too, so that frame is drawn, without it, and the broken one named.
TEST(SdlWindow, TheFirstFrameIsDrawnWhenItsPictureIsGoneOrBroken) {
    sdl_test::useDummyDrivers();
    struct Case {
        const char* what;
        const char* bytes;  // of the window's signs/T_512.png; null: no such file
        bool readAhead;
    };
    const Case cases[] = {
        {"gone", nullptr, true}, {"gone", nullptr, false}, {"broken", "not a picture", true},
        {"broken", "not a picture", false}, {"cut short after its signature", "\x89PNG\r\n\x1a\n", true},
    };
    for (const Case& c : cases) {
        // The model's folder has the picture; the window reads its own, where it is gone or broken.
        std::filesystem::path folder = testing_support::freshFolder();
        std::filesystem::create_directories(folder / "signs");
        // The bytes are streamed as a C string, and binary mode keeps the \r\n of the signature as
        // it is. The temporary stream closes at the end of the statement, so the file is complete
        // before the window looks for it.
        if (c.bytes) std::ofstream(folder / "signs" / "T_512.png", std::ios::binary) << c.bytes;
        platform::ResourceFolder pictures(folder);
        // Declared before the window because the report callback holds it by reference and must
        // not outlive it.
        std::vector<std::string> reports;
        sdl_test::Probe probe;
        platform::sdl::SdlClock clock;
        platform::SilentAudio audio;
        sdl_test::TestApp app(sdl_test::screen("test", {layouts::sprite("sign", {0, 0, 720, 1280}, "T_512")}), probe,
                              "test", clock, audio);
        Window window(platform::sdl::WindowOptions{"test", 450, 800}, pictures, sdl_test::fonts(),
                      [&](const std::string& r) { reports.push_back(r); }, c.readAhead ? &app.engine() : nullptr);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < 60 && window.draws() == 0; ++i) ASSERT_TRUE(window.step(app.engine())) << c.what;
        ASSERT_EQ(window.draws(), 1) << c.what << " " << c.readAhead;
        // A picture that cannot be had counts as settled, not as missing from the frame; otherwise
        // the first frame would be held back for good.
        EXPECT_TRUE(window.renderer().drewEveryPicture()) << c.what;
        EXPECT_FALSE(window.renderer().waitingForPictures()) << c.what;
        Uint32 pixel = 0;
        SDL_Rect at{225, 400, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window.handle()), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0);
        EXPECT_EQ(pixel & 0xffffff, 0xffffffu) << c.what << ": the background, no picture";
        // A broken file is reported once, with its full path; a missing one is passed over in
        // silence.
        if (c.bytes) {
            // Must be an ASSERT: the next check reads reports[0].
            ASSERT_EQ(reports.size(), 1u) << c.what;
            EXPECT_NE(reports[0].find("cannot read picture " + (folder / "signs" / "T_512.png").string()),
                      std::string::npos)
                << reports[0];
        } else {
            // The message is evaluated only when the check fails, and then reports[0] exists.
            EXPECT_TRUE(reports.empty()) << c.what << ": " << reports[0];
        }
        std::filesystem::remove_all(folder);
    }
}

// Loads the result screen from its first frame step, as a quiz's last answer does.
class LoadsResult : public platform::Component {
    void frame() override { ctx().loadScreen("resultado"); }
};

TEST(SdlWindow, ALoadedScreensFirstDrawnFrameShowsItsStartedState) {
    sdl_test::useDummyDrivers();
    // The test's own registry objects, so the additions below stay out of what other tests get.
    // The local named layouts does not hide the namespace: a name before :: is looked up among
    // namespaces and types only.
    platform::LayoutRegistry layouts = layouts::appRegistries().layouts;
    platform::ComponentRegistry components = layouts::appRegistries().components;
    components.add("loadsresult", [] { return std::make_unique<LoadsResult>(); });
    layouts.add("last", [] {
        platform::Layout l{"last", layouts::screenRoot()};
        l.root.components.push_back(layouts::component("loadsresult"));
        return l;
    });
    std::filesystem::path dataDir = testing_support::freshFolder();
    platform::HostOptions options;
    options.dataDir = dataDir;
    options.seed = 1;
    platform::sdl::SdlClock clock;
    platform::SilentAudio audio;
    {
        // The inner block destroys the window and the host before their data folder is removed.
        platform::Host host(options, clock, audio, layouts, components);
        host.store().write("lingua", 1);
        // The score the result screen has to show: 37 here must come back as the text of "pontos"
        // below.
        host.store().write("pontuacaotemp", 37);
        Window window(platform::sdl::WindowOptions{"test", 450, 800}, host.resources(), sdl_test::fonts());
        host.engine().open("last");
        // Drawing changes nothing, so what the model holds after each drawn step is what that frame showed.
        for (int i = 0; i < 20 && window.draws() == 0; ++i) ASSERT_TRUE(window.step(host.engine()));
        // "last" was the screen opened, but its first frame step loads another, so the first frame
        // drawn must already belong to "resultado", with its texts filled in.
        EXPECT_EQ(host.engine().screenName(), "resultado");
        EXPECT_EQ(host.engine().findVisible("acertos")->text(), "ACERTOS");
        EXPECT_EQ(host.engine().findVisible("pontos")->text(), "37");
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
