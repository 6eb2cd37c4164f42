// One music keeper per process, whatever the screens carry.
#include <gtest/gtest.h>

#include <string>

#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using platform::ObjectKind;
using testing_support::AppSession;

// Screens with a keeper carry identical nodes, so only an object's address tells whether the first
// one survived or was replaced.
platform::LayoutNode keeperScreen(bool withKeeper) {
    platform::LayoutNode root = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
    if (withKeeper) {
        platform::LayoutNode music = shell_test::node("musica", ObjectKind::sound);
        music.clip = "musica";
        music.loop = true;
        // A copy starts playing as soon as it is created, so a replaced keeper would restart the
        // music.
        music.playOnCreate = true;
        music.components.push_back({"Audio", {}, {}});
        root.children.push_back(music);
    }
    return root;
}

// Returns every match instead of the first, so that a duplicate shows up in the comparison.
std::vector<const platform::Object*> keepers(const platform::Engine& engine) {
    std::vector<const platform::Object*> out;
    for (const platform::Object* o : engine.drawOrder())
        if (o->name() == "musica") out.push_back(o);
    return out;
}

TEST(MusicKeeper, TheFirstKeeperStaysAndLaterOnesGo) {
    shell_test::ShellRig rig;
    rig.addScreen("one", keeperScreen(true));
    rig.addScreen("two", keeperScreen(true));
    rig.addScreen("plain", keeperScreen(false));
    rig.open("one");
    rig.frames(1);
    std::vector<const platform::Object*> first = keepers(rig.engine());
    ASSERT_EQ(first.size(), 1u);
    // Covers a screen with its own keeper, one with none, and a return to each keeper screen.
    for (const char* next : {"two", "plain", "one", "two"}) {
        SCOPED_TRACE(next);
        rig.open(next);
        // The two frames let a newly loaded keeper go before the objects are compared.
        rig.frames(2);
        EXPECT_EQ(keepers(rig.engine()), first);  // the same object, never recreated
        EXPECT_EQ(first[0]->playCount(), 1);      // and never started again
    }
}

TEST(MusicKeeper, OnTheAppsScreens) {
    AppSession s({"--screen", "menu"});
    // Visits both screens twice, so each is also loaded again while a keeper already exists.
    s.run("frames 1\ntap escolheplaca\nframes 1\ntap menu\nframes 1\ntap escolheplaca\nframes 1");
    nlohmann::json d = s.dump();
    int count = 0;
    for (const auto& o : d["objects"])
        if (o["name"] == "musica") {
            ++count;
            EXPECT_EQ(o["plays"], 1);
            EXPECT_EQ(o["clip"], "musica");
        }
    // Also catches a missing keeper, for which the checks inside the loop would not run at all.
    EXPECT_EQ(count, 1);
}

}  // namespace
