// The main menu and the first-run choice of the edition, on the real menu screen.
#include <gtest/gtest.h>

#include <string>

#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using shell_test::countLines;
using testing_support::AppSession;

// Keeps two cases apart: an object that is not visible gives a marker text, while a visible one
// without a picture gives an empty string.
std::string pictureOf(AppSession& s, std::string_view name) {
    nlohmann::json d = s.dump();
    // The result points into the dump, so the dump is kept in a local variable for as long as the
    // pointer is used.
    const nlohmann::json* o = AppSession::find(d, name);
    if (!o) return "<not visible>";
    return (*o)["picture"].is_null() ? "" : (*o)["picture"].get<std::string>();
}

// The dump is a temporary here, so the pointer is only compared with null before the statement
// ends.
bool visible(AppSession& s, std::string_view name) { return AppSession::find(s.dump(), name) != nullptr; }

// The menu on a fresh data folder; more arguments may follow.
std::vector<std::string> menuSession(std::string_view language, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--language", std::string(language),           "--screen", "menu",
                                     "--assets",   shell_test::shellPictureFolder()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(FirstRunEdition, DeviceLanguageOnAFreshInstallation) {
    struct Case {
        const char* locale;
        int lingua;                    // after the menu's first frame
        const char* flagOnFirstFrame;  // "" where the first frame changes no flag
    };
    // Edition 3 is reached in two ways. "en" and "C" select it and set the flag on the first
    // frame, while "zh_CN" and "fr" match nothing and leave the default 3, so no flag changes yet.
    // Plain "zh" does match and gives 7.
    const Case cases[] = {
        {"pt_BR", 1, "brasil"}, {"en", 3, "usa"},    {"es", 2, "espanha"}, {"zh", 7, "china"}, {"zh_CN", 3, ""},
        {"ar", 8, "arabia"},    {"ko", 9, "coreia"}, {"fr", 3, ""},        {"C", 3, "usa"},  // a language the platform
                                                                                             // cannot tell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        AppSession s(menuSession(c.locale));
        s.run("frames 1");
        EXPECT_EQ(s.get("lingua"), c.lingua);
        // The marker becomes 2 even when no language matched, so the mapping is not tried again.
        EXPECT_EQ(s.get("pegoulingua"), 2);
        EXPECT_EQ(pictureOf(s, "btpais"), c.flagOnFirstFrame);
        s.run("frames 1");
        // An empty expectation starts with the terminating zero and selects "usa": by the second
        // frame the default edition's flag is shown too.
        EXPECT_EQ(pictureOf(s, "btpais"), *c.flagOnFirstFrame ? c.flagOnFirstFrame : "usa");
        EXPECT_EQ(countLines(s.log(), "pegou lingua"), 1);
    }
}

TEST(FirstRunEdition, TheAppRoadFromTheSplashMapsTheLanguage) {
    AppSession s({"--language", "ko_KR.UTF-8", "--assets", shell_test::shellPictureFolder()});
    // Leaves time for the splash to move on to the menu. The locale carries a region and an
    // encoding here, and must still map to 9 as plain "ko" does.
    s.run("wait 5");
    EXPECT_EQ(s.dump()["screen"], "menu");
    EXPECT_EQ(s.get("lingua"), 9);
    EXPECT_EQ(pictureOf(s, "btpais"), "coreia");
}

TEST(FirstRunEdition, AMatchReplacesWhateverWasStored) {
    AppSession s(menuSession("ko"));
    // The 4 is stored before the first frame step, so the mapping finds it there and must
    // overwrite it.
    s.run("set lingua 4\nframes 1");
    EXPECT_EQ(s.get("lingua"), 9);
}

TEST(FirstRunEdition, MarkerBelowTwoMapsAndTwoOrMoreDoesNot) {
    struct Case {
        int marker;
        bool maps;
    };
    // The cases sit on both sides of the limit. With "pt_BR", markers 1 and -1 store edition 1 and
    // become 2, while 2 and 7 stay as they are and leave the default 3.
    for (Case c : {Case{1, true}, Case{-1, true}, Case{2, false}, Case{7, false}}) {
        SCOPED_TRACE(c.marker);
        AppSession s(menuSession("pt_BR"));
        s.run("set pegoulingua " + std::to_string(c.marker) + "\nframes 1");
        std::vector<std::string> log = s.log();
        EXPECT_EQ(countLines(log, "pegou lingua"), c.maps ? 1 : 0);
        // This text contains the one counted above, so expecting 0 and 1 relies on countLines not
        // matching in the middle of a line.
        EXPECT_EQ(countLines(log, "nao pegou lingua"), c.maps ? 0 : 1);
        EXPECT_EQ(s.get("lingua"), c.maps ? 1 : 3);
        EXPECT_EQ(s.get("pegoulingua"), c.maps ? 2 : c.marker);
    }
}

TEST(FirstRunEdition, ALaterStartKeepsTheUsersChoice) {
    shell_test::DataDir dir;
    {
        // The inner block ends this session before the next one opens the same folder, so the
        // choice has to come from what was saved.
        AppSession first(menuSession("en", {"--data-dir", dir.path()}));
        first.run("frames 1\ntap botoespaises\ntap espanhol");
        ASSERT_EQ(first.get("lingua"), 2);
    }
    // A different device language makes the check sharp: mapping again would store 1 instead of
    // the chosen 2.
    AppSession later(menuSession("pt_BR", {"--data-dir", dir.path()}));
    later.run("frames 2");
    EXPECT_EQ(later.get("lingua"), 2);
    EXPECT_EQ(pictureOf(later, "btpais"), "espanha");
    std::vector<std::string> log = later.log();
    EXPECT_EQ(countLines(log, "nao pegou lingua"), 1);
    EXPECT_EQ(countLines(log, "pegou lingua"), 0);
}

TEST(MainMenu, ACodeWithoutAnEditionIsNeitherReplacedNorShown) {
    // 6 lies in the gap between the editions 5 and 7, -3 lies below the range and 12 above it.
    for (int code : {6, -3, 12}) {
        SCOPED_TRACE(code);
        AppSession s(menuSession("en"));
        // Marker 2 keeps the first-run mapping from replacing the code under test.
        s.run("set pegoulingua 2\nset lingua " + std::to_string(code) + "\nframes 5");
        EXPECT_EQ(s.get("lingua"), code);
        EXPECT_EQ(pictureOf(s, "btpais"), "");
        // Discards what was logged so far, so the loop below looks only at the three taps.
        s.log();
        s.run("tap escolheplaca\ntap teste\ntap significadobrasil\nframes 1");
        EXPECT_EQ(s.dump()["screen"], "menu");
        // Staying on the menu is not proof enough, since a failed load would stay there too. The
        // missing error line shows that no load was attempted.
        for (const std::string& line : s.log()) EXPECT_EQ(line.find("no screen named"), std::string::npos) << line;
    }
}

TEST(MainMenu, FlagButtonsStoreTheirEditionAndCloseThePanel) {
    // Each button's operation with the code it stores and the flag picture that then appears. No
    // button stores 6.
    const std::pair<const char*, std::pair<int, const char*>> flags[] = {
        {"portuges", {1, "brasil"}},    {"espanhol", {2, "espanha"}}, {"ingles", {3, "usa"}},
        {"portuges2", {4, "portugal"}}, {"mexico", {5, "mexico"}},    {"china", {7, "china"}},
        {"arabia", {8, "arabia"}},      {"coreia", {9, "coreia"}},
    };
    AppSession s(menuSession("en"));
    s.run("frames 1");
    EXPECT_FALSE(visible(s, "botoes"));
    for (auto [op, expected] : flags) {
        SCOPED_TRACE(op);
        // The panel is opened anew in each round because choosing a flag closes it.
        s.run("tap botoespaises");
        ASSERT_TRUE(visible(s, "botoes"));
        s.run(std::string("tap ") + op);
        EXPECT_FALSE(visible(s, "botoes"));
        EXPECT_EQ(s.get("lingua"), expected.first);
        EXPECT_EQ(pictureOf(s, "btpais"), expected.second);
    }
    s.run("tap botoespaises\ntap btvoltar");
    EXPECT_FALSE(visible(s, "botoes"));
    // Going back stores nothing, so the code is still 9 from the table's last entry.
    EXPECT_EQ(s.get("lingua"), 9);
}

TEST(MainMenu, TheOpenPanelTakesTheTapsMeantForTheMenuBehindIt) {
    AppSession s(menuSession("en"));
    s.run("frames 1\ntap botoespaises");
    // The flag panel covers the menu: its buttons cannot be reached.
    std::string answer = s.run("tap btsair");
    EXPECT_NE(answer.find("\"reached\":false"), std::string::npos) << answer;
    // The tap must also have had no effect: the quit button behind the panel was not triggered.
    EXPECT_FALSE(s.engine().quitRequested());
}

TEST(MainMenu, QuitEndsTheApp) {
    AppSession s(menuSession("en"));
    s.run("frames 1\ntap btsair");
    EXPECT_TRUE(s.engine().quitRequested());
}

// What is heard, shown and stored, compared as one value so that a step cannot change one of them
// unnoticed. The stream operator makes a failed comparison readable.
struct MuteView {
    bool audioPaused;
    std::string picture;
    int stored;
    bool operator==(const MuteView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MuteView& m) {
    return out << "{paused " << m.audioPaused << ", " << m.picture << ", mutado " << m.stored << "}";
}

MuteView mute(AppSession& s) { return {s.dump()["audioPaused"].get<bool>(), pictureOf(s, "btmute"), s.get("mutado")}; }

const MuteView kSoundOn{false, "sound_on", 0};
const MuteView kMuted{true, "sound_off", 1};

// Two taps reach the menu before the same frame step.
void doubleTap(AppSession& s) {
    const platform::Object* b = s.engine().findVisible("btmutar");
    platform::Rect r = s.engine().absoluteRect(b);
    // Taps the button's centre directly on the engine, because the session's tap command also runs
    // a frame and would put a step between the two taps.
    s.engine().tap(r.x + r.w / 2, r.y + r.h / 2);
    s.engine().tap(r.x + r.w / 2, r.y + r.h / 2);
    s.run("frames 1");
}

// Each tap adds one to a counter, and a frame step applies it when it is 0 or 1. From 2 upwards
// the step only resets it to 0, so the sound returns one frame later.
TEST(MainMenu, MuteTapsAcrossFrames) {
    AppSession s(menuSession("en"));
    s.run("frames 1");
    EXPECT_EQ(mute(s), kSoundOn);
    s.run("tap btmutar");  // 0 -> 1: this frame mutes
    EXPECT_EQ(mute(s), kMuted);
    s.run("frames 3");
    EXPECT_EQ(mute(s), kMuted);
    s.run("tap btmutar");  // 1 -> 2: this frame only turns 2 into 0
    // Sound, picture and stored value lag together: the stored value is still 1 although the
    // counter is back at 0.
    EXPECT_EQ(mute(s), kMuted);
    s.run("frames 1");  // the next one applies 0
    EXPECT_EQ(mute(s), kSoundOn);

    doubleTap(s);  // 0 -> 2 -> 0: the sound stays on
    EXPECT_EQ(mute(s), kSoundOn);
    s.run("frames 1");
    EXPECT_EQ(mute(s), kSoundOn);

    s.run("tap btmutar");
    ASSERT_EQ(mute(s), kMuted);
    doubleTap(s);  // 1 -> 3 -> 0, applied one frame later
    EXPECT_EQ(mute(s), kMuted);
    s.run("frames 1");
    EXPECT_EQ(mute(s), kSoundOn);
}

TEST(MainMenu, StoredMuteIsAppliedOnTheFirstFrame) {
    AppSession s(menuSession("en"));
    s.run("set mutado 1");
    // Writing the value does not pause the audio by itself; it takes the menu's frame step.
    EXPECT_FALSE(s.dump()["audioPaused"].get<bool>());
    s.run("frames 1");
    EXPECT_EQ(mute(s), kMuted);
}

TEST(MainMenu, MuteSurvivesARestart) {
    shell_test::DataDir dir;
    {
        AppSession first(menuSession("en", {"--data-dir", dir.path()}));
        // Nothing asks for a save here, so the tap's result must reach the folder by the time the
        // session has ended.
        first.run("frames 1\ntap btmutar");
    }
    AppSession later(menuSession("en", {"--data-dir", dir.path()}));
    later.run("frames 1");
    EXPECT_EQ(mute(later), kMuted);
}

}  // namespace
