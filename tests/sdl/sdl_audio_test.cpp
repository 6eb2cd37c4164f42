/*
 * These tests drive SdlAudio on SDL's dummy audio driver, and once on a driver name SDL does not
 * know, so no sound hardware is needed. Each sets the driver variables first, then opens the
 * output, directly or in the background, with a callback that gathers the report lines in a local
 * vector. Clips are told apart by the address of their owner, so plain local ints can stand as
 * owners. Results are read from SdlAudio's own queries and from SDL_mixer's channels, which the
 * whole process shares.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "layouts/widgets.hpp"
#include "platform/headless/script_driver.hpp"
#include "sdl_test_support.hpp"

namespace {

using platform::sdl::SdlAudio;

// The audio driver named in SDL_AUDIODRIVER while a test runs.
struct AudioDriver {
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    // Sets the dummy driver rather than the earlier value, so later tests in the same process can
    // open a device again.
    ~AudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST(SdlAudio, WithoutADeviceItReportsOnceAndPausingChangesNothingElse) {
    sdl_test::useDummyDrivers();
    // Declared before audio and so destroyed after it: the unknown name stays in force for as long
    // as audio may still be opening.
    AudioDriver none("no-such-audio-driver");
    std::vector<std::string> reports;
    SdlAudio audio;
    platform::ResourceFolder resources(sdl_test::resourceFolder());
    // As the app opens it: in the background, the app running meanwhile.
    audio.openInBackground(resources, [&](const std::string& l) { reports.push_back(l); });

    // The app runs on it as on any audio output.
    sdl_test::Probe probe;
    platform::ManualClock clock;
    sdl_test::TestApp app(sdl_test::screen("test", {layouts::button("btMute", {0, 0, 200, 100}, "mute"),
                                                     layouts::sound("music", "beep", true, true),
                                                     layouts::label("label", {0, 200, 700, 100}, "Sem som")}),
                          probe, "test", clock, audio);
    platform::ScriptDriver driver(app.host(), clock);
    std::string before = driver.dump();
    std::ostringstream out;
    driver.run("tap btMute", out);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(app.engine().audioPaused());
    EXPECT_TRUE(audio.paused());
    std::string after = driver.dump();
    // Cuts the key and its value up to the next comma, so the rest of the two dumps can be
    // compared. The key must be present, since erase throws when at is npos.
    auto withoutPause = [](std::string dump) {
        size_t at = dump.find("\"audioPaused\":");
        return dump.erase(at, dump.find(',', at) - at);
    };
    EXPECT_EQ(withoutPause(after), withoutPause(before));
    EXPECT_FALSE(audio.available());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("no audio device"), std::string::npos);
    audio.play(&probe, "beep", false);
    audio.stop(&probe);
    EXPECT_FALSE(audio.playing(&probe));
    EXPECT_EQ(reports.size(), 1u);
}

TEST(SdlAudio, PlaysPausesResumesAndStopsClipsOnADevice) {
    sdl_test::useDummyDrivers();
    std::vector<std::string> reports;
    SdlAudio audio;
    platform::ResourceFolder resources(sdl_test::resourceFolder());
    ASSERT_TRUE(audio.open(resources, [&](const std::string& l) { reports.push_back(l); }));
    int music = 0, effect = 0;
    audio.play(&music, "beep", true);
    audio.play(&effect, "beep", false);
    EXPECT_TRUE(audio.playing(&music));
    EXPECT_TRUE(audio.playing(&effect));

    audio.pauseAll(true);
    // Given -1, Mix_Paused returns how many channels are paused: music and effect make 2.
    EXPECT_EQ(Mix_Paused(-1), 2);
    // What starts while paused waits too.
    int late = 0;
    audio.play(&late, "beep", true);
    EXPECT_EQ(Mix_Paused(-1), 3);
    audio.pauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio.playing(&music));

    // Stopping goes by owner, not by clip: late plays the same beep and must go on.
    audio.stop(&music);
    EXPECT_FALSE(audio.playing(&music));
    EXPECT_TRUE(audio.playing(&late));
    EXPECT_TRUE(reports.empty());
}

TEST(SdlAudio, APauseAskedForWhileTheDeviceOpensHoldsOnceItIsOpen) {
    sdl_test::useDummyDrivers();
    std::vector<std::string> reports;
    SdlAudio audio;
    platform::ResourceFolder resources(sdl_test::resourceFolder());
    audio.openInBackground(resources, [&](const std::string& l) { reports.push_back(l); });
    // No wait comes before this call, so the pause may arrive before there is a device and has to
    // be remembered until music starts.
    audio.pauseAll(true);
    int music = 0;
    audio.play(&music, "beep", true);
    EXPECT_TRUE(audio.available());
    EXPECT_TRUE(audio.playing(&music));
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio.pauseAll(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(reports.empty());
}

TEST(SdlAudio, AClipWithoutAFileIsOneReportAndSilence) {
    sdl_test::useDummyDrivers();
    std::vector<std::string> reports;
    SdlAudio audio;
    platform::ResourceFolder resources(sdl_test::resourceFolder());
    ASSERT_TRUE(audio.open(resources, [&](const std::string& l) { reports.push_back(l); }));
    int music = 0;
    audio.play(&music, "no-such-clip", false);
    // Asking again for the same missing clip must add no second line.
    audio.play(&music, "no-such-clip", false);
    EXPECT_FALSE(audio.playing(&music));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("no-such-clip"), std::string::npos);
}

}  // namespace
