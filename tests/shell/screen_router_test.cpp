// The router: every operation for every stored code, on a screen of our own,
// and the real menu and category choices opening the edition's screens.
#include "shell/screen_router.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "layouts/app_registries.hpp"
#include "shell_rig.hpp"
#include "support/app_session.hpp"

namespace {

using platform::ObjectKind;
using shell_test::ShellRig;
using testing_support::AppSession;

const char* const kOperations[] = {"escolheplaca", "quizregula", "quizadver",        "quizauxiliar",
                                   "quizturismo",  "teste",      "significadobrasil"};

// What each operation opens, in the order of kOperations; "" where it does nothing.
struct Routes {
    int code;
    std::array<const char*, 7> screens;
};

const Routes kRoutes[] = {
    {1,
     {"escolheplaca", "quizregula", "quizadvert", "quizrauxiliar", "quizrturismo", "testebrasil", "significadobrasil"}},
    {2,
     {"escolheplacaes", "quizregulaes", "quizadvertes", "quizrauxiliares", "quizrturismoes", "testeespanha",
      "significadoespanha"}},
    {3,
     {"escolheplacaen", "quizregulaen", "quizadverten", "quizrauxiliaren", "quizrturismoen", "testeusa",
      "significadousa"}},
    {4,
     {"escolheplaca2", "quizregula2", "quizadvert2", "quizrauxiliar2", "quizrturismo2", "testeportugal",
      "significadoportugal"}},
    {5, {"escolheplacaes2", "quizregulaes2", "quizadvertes2", "", "", "testemexico", "significadomexico"}},
    {7, {"escolheplacach", "quizregulach", "quizadvertch", "quizrauxiliarch", "", "testechina", "significadochina"}},
    {8, {"escolheplacaar", "quizregulaar", "quizadvertar", "quizrauxiliarar", "", "testearabia", "significadoarabia"}},
    {9, {"escolheplacakr", "quizregulakr", "quizadvertkr", "quizrauxiliarkr", "", "testecoreia", "significadocoreia"}},
    {0, {"", "", "", "", "", "", ""}},
    {6, {"", "", "", "", "", "", ""}},
    {-1, {"", "", "", "", "", "", ""}},
    {10, {"", "", "", "", "", "", ""}},
};

// A screen with a router and one button per operation, and every screen it may open.
class RouterRig : public ShellRig {
public:
    explicit RouterRig(bool withUsaTourist = true) {
        platform::LayoutNode root = shell_test::node("root", ObjectKind::panel, {0, 0, 720, 1280});
        root.components.push_back({"carregatela", {}, {}});
        float y = 0;
        for (const char* op : kOperations) {
            root.children.push_back(shell_test::tapButton(op, {0, y, 300, 80}, op));
            y += 100;
        }
        root.children.push_back(shell_test::tapButton("menu", {0, y, 300, 80}, "menu"));
        addScreen("routes", root);
        addScreen("menu", shell_test::node("root", ObjectKind::panel));
        for (const Routes& r : kRoutes)
            for (const char* s : r.screens)
                if (*s && !layouts.has(s) && (withUsaTourist || std::string_view(s) != "quizrturismoen"))
                    addScreen(s, shell_test::node("root", ObjectKind::panel));
    }
};

TEST(ScreenRouter, EveryOperationForEveryStoredCode) {
    RouterRig rig;
    for (const Routes& r : kRoutes) {
        for (size_t i = 0; i < std::size(kOperations); ++i) {
            SCOPED_TRACE(std::to_string(r.code) + " " + kOperations[i]);
            rig.store.write("lingua", r.code);
            rig.open("routes");
            rig.frames(1);
            rig.tap(kOperations[i]);
            EXPECT_EQ(rig.screen(), *r.screens[i] ? r.screens[i] : "routes");
        }
        SCOPED_TRACE(std::to_string(r.code) + " menu");
        rig.open("routes");
        rig.frames(1);
        rig.tap("menu");
        EXPECT_EQ(rig.screen(), "menu");
    }
    // The router only reads the store.
    EXPECT_EQ(rig.store.all(), (std::map<std::string, int32_t>{{"lingua", 10}}));
}

TEST(ScreenRouter, ATapBeforeTheFirstFrameStepFindsNoEdition) {
    RouterRig rig;
    rig.store.write("lingua", 1);
    rig.open("routes");
    for (const char* op : kOperations) {
        rig.tap(op);  // handled in the frame before the router's first frame step
        EXPECT_EQ(rig.screen(), "routes") << op;
        rig.open("routes");
    }
    rig.tap("menu");
    EXPECT_EQ(rig.screen(), "menu");
}

TEST(ScreenRouter, ActsOnTheCodeOfItsLastFrameStep) {
    RouterRig rig;
    rig.store.write("lingua", 2);
    rig.open("routes");
    rig.frames(1);
    rig.store.write("lingua", 1);  // changed after the step; the tap comes first in the next frame
    rig.tap("teste");
    EXPECT_EQ(rig.screen(), "testeespanha");
}

// The load went out: either the screen is there, or the engine said it has none.
::testing::AssertionResult opened(AppSession& s, const std::string& screen) {
    std::string shown = s.dump()["screen"];
    if (shown == screen) return ::testing::AssertionSuccess();
    std::string missing = "error: no screen named \"" + screen + "\"";
    for (const std::string& line : s.log())
        if (line.starts_with(missing)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no load of \"" << screen << "\"; on \"" << shown << "\"";
}

TEST(ScreenRouter, TheMenuAndTheCategoryChoicesOpenTheEditionsScreens) {
    const char* const categoryButtons[] = {"quizregula", "quizadver", "quizauxiliar", "quizturismo"};
    for (const Routes& r : kRoutes) {
        if (!*r.screens[0]) continue;
        SCOPED_TRACE(r.code);
        AppSession s({"--screen", "menu"});
        s.run("set pegoulingua 2\nset lingua " + std::to_string(r.code) + "\nframes 1");
        s.log();
        s.run("tap teste");
        EXPECT_TRUE(opened(s, r.screens[5]));
        s.run("load menu\nframes 1\ntap significadobrasil");
        EXPECT_TRUE(opened(s, r.screens[6]));
        s.run("load menu\nframes 1\ntap escolheplaca");
        nlohmann::json d = s.dump();
        ASSERT_EQ(d["screen"], r.screens[0]);
        for (size_t c = 0; c < 4; ++c) {
            std::string target = r.screens[c + 1];
            bool hasQuiz = !target.empty() && target != "quizrturismoen";
            // A button for each quiz the edition has, and none where it has no quiz.
            EXPECT_EQ(AppSession::find(d, categoryButtons[c]) != nullptr, hasQuiz) << categoryButtons[c];
            if (!hasQuiz) continue;
            s.run(std::string("load ") + r.screens[0] + "\nframes 1\ntap " + categoryButtons[c]);
            EXPECT_TRUE(opened(s, target));
        }
        s.run(std::string("load ") + r.screens[0] + "\nframes 1\ntap menu");
        EXPECT_EQ(s.dump()["screen"], "menu");
    }
}

// The USA tourist route has no quiz behind it and the app builds no screen of that name.
TEST(ScreenRouter, TheUsaTouristRouteLogsOneLineAndStays) {
    EXPECT_FALSE(layouts::appRegistries().layouts.has("quizrturismoen"));
    RouterRig rig(/*withUsaTourist=*/false);
    rig.store.write("lingua", 3);
    rig.open("routes");
    rig.frames(1);
    rig.tap("quizturismo");
    rig.frames(2);
    EXPECT_EQ(rig.screen(), "routes");
    long lines = 0;
    for (const std::string& line : rig.log()) lines += line.find("quizrturismoen") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
