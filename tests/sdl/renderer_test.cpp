/*
 * Draws small screens offscreen through the SDL renderer and checks the resulting pixels, along
 * with what the renderer and the font code report about themselves. Drawn is the usual path: it
 * builds a one-screen app from layout nodes, draws it once on construction, and offers the
 * surface, the live objects and a way to step a frame. Tests then compare colours inside and
 * outside known boxes, or change the model, call frame() and look again. Text tests also call
 * layoutText directly, with the library shared through sdl_test::fonts(), while the SdlFonts tests
 * build libraries of their own. Under Drawn, engine time moves when a test advances the manual
 * clock, but pictures may arrive in real time, so some tests sleep and poll.
 */
#include "platform/sdl/renderer.hpp"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <string>
#include <thread>
#include <vector>

#include "layouts/widgets.hpp"
#include "platform/headless/script_driver.hpp"
#include "platform/sdl/offscreen_shot.hpp"
#include "platform/sdl/text_layout.hpp"
#include "sdl_test_support.hpp"
#include "support/app_session.hpp"

namespace {

using platform::LayoutNode;
using platform::Rect;
using platform::TextAlign;
using platform::sdl::Face;
using platform::sdl::OffscreenShot;
using sdl_test::pixels;
using sdl_test::Rgba;

// Drawn pixels are compared as bytes from 0 to 255, while layout colours such as kInk use
// components from 0 to 1.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr platform::Color kInk{0, 0, 0, 1};

// One screen drawn offscreen at 720 x 1280, or another size.
struct Drawn {
    // The order of these members matters: app is built from probe, clock and audio, and shot from
    // the resources of app's host. Members are constructed from top to bottom and destroyed in
    // reverse, so nothing outlives what it was built from.
    sdl_test::Probe probe;
    platform::ManualClock clock;
    platform::SilentAudio audio;
    sdl_test::TestApp app;
    OffscreenShot shot;

    explicit Drawn(std::vector<LayoutNode> nodes, int width = 720, int height = 1280,
                   platform::Color background = {1, 1, 1, 1}, platform::sdl::RendererOptions options = {})
        : app(sdl_test::screen("test", std::move(nodes), background), probe, "test", clock, audio),
          shot(app.host().resources(), sdl_test::fonts(), platform::sdl::stderrReport(), width, height, options) {
        // The first draw is part of construction, so a test can read pixels and renderer counts
        // without calling frame(). Anything the first picture must show has to be in the nodes or
        // options passed in.
        shot.draw(app.engine());
    }
    SDL_Surface* surface() { return shot.surface(); }
    // What a component would change, changed from the test.
    platform::Object& object(const std::string& name) {
        // drawOrder() hands out const objects, and the cast lets a test change the live one. The
        // search stops at the first object with the name, so names need to be unique within a test
        // screen. A name not found throws, which fails the test with the name in the message.
        for (const platform::Object* o : app.engine().drawOrder())
            if (o->name() == name) return const_cast<platform::Object&>(*o);
        throw std::runtime_error("no object " + name);
    }
    // Moves the clock on by a sixtieth of a second, lets the engine run on that time and then
    // draws. Drawing last makes the surface show the state the engine has just reached.
    void frame() {
        clock.advance(1.0 / 60);
        app.engine().runFrame();
        shot.draw(app.engine());
    }
};

// Compares row by row because the pitch of a surface may be larger than its visible width, and the
// padding bytes hold nothing meaningful. Both surfaces must have four bytes per pixel, since width
// times 4 is the length compared.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

LayoutNode text(std::string name, Rect r, std::string t, float size = 40, TextAlign align = TextAlign::center) {
    return layouts::label(std::move(name), r, std::move(t), size, kInk, align);
}

TEST(SdlRenderer, EachScriptDrawsItsGlyphsInsideItsBoxOnly) {
    struct Case {
        std::string name, text;
        Face face;
    };
    const std::vector<Case> cases = {
        {"latin", "Ação à frente, señal", Face::latin},
        {"chinese", "禁止左转弯", Face::chinese},
        {"arabic", "ممنوع الوقوف", Face::arabic},
        {"korean", "좌회전 금지", Face::korean},
    };
    std::vector<LayoutNode> nodes;
    std::vector<SDL_Rect> boxes;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The boxes start at y 100, 350, 600 and 850 and are 120 high, which leaves 130 blank rows
        // between neighbours. Ink that spills out of a box lands there and is caught by the count
        // outside the boxes at the end.
        Rect r{40, 100 + 250.0f * i, 640, 120};
        nodes.push_back(text(cases[i].name, r, cases[i].text));
        boxes.push_back(pixels(r));
    }
    Drawn d(nodes);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The threshold only has to tell real glyphs from a blank box or a few stray pixels; it is
        // no measure of the exact shapes.
        EXPECT_GT(sdl_test::countOther(d.surface(), boxes[i], kWhite), 300);
        // Its own face draws every letter: no missing-glyph boxes.
        platform::sdl::TextBlock block = platform::sdl::layoutText(sdl_test::fonts(), cases[i].text, 40, 12, 640, 120);
        EXPECT_EQ(block.face, cases[i].face);
        // An assertion rather than an expectation, because lines[0] is read next and must exist.
        ASSERT_EQ(block.lines.size(), 1u);
        for (const platform::sdl::TextPiece& piece : block.lines[0].pieces)
            for (char32_t c : platform::sdl::decodeUtf8(piece.utf8))
                EXPECT_TRUE(c == ' ' || sdl_test::fonts().provides(piece.face, c)) << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_EQ(sdl_test::countOtherOutside(d.surface(), boxes, kWhite), 0);
}

TEST(SdlRenderer, CentredTextIsCentredInEveryScriptAndTheStartFollowsTheDirection) {
    enum Side { left, middle, right };
    struct Case {
        std::string text;
        TextAlign align;
        Side side;
    };
    const std::vector<Case> cases = {
        {"Ação à frente", TextAlign::center, middle},
        {"ممنوع الوقوف", TextAlign::center, middle},
        {"禁止左转弯", TextAlign::center, middle},
        {"좌회전 금지", TextAlign::center, middle},
        {"ممنوع مرور الموبيدات صنف  II", TextAlign::center, middle},
        {"Ação à frente", TextAlign::start, left},
        {"ممنوع الوقوف", TextAlign::start, right},
        {"3.5 طن", TextAlign::start, right},  // the first strong letter is Arabic
        {"(II) ممنوع", TextAlign::start, left},  // and here Latin
        {"Ação à frente", TextAlign::end, right},
        {"ممنوع الوقوف", TextAlign::end, left},
    };
    // The eleven boxes are stacked 110 apart, so the last one runs from y 1120 to 1220 and still
    // fits the 1280 high screen. They span x 40 to 680, the two edges used in the checks below.
    auto box = [](size_t i) { return Rect{40, 20 + 110.0f * i, 640, 100}; };
    std::vector<LayoutNode> nodes;
    for (size_t i = 0; i < cases.size(); ++i)
        nodes.push_back(text("t" + std::to_string(i), box(i), cases[i].text, 40, cases[i].align));
    Drawn d(nodes);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text + " #" + std::to_string(i));
        // Measures where the ink really landed, not the offsets the layout computed, so an error
        // in either laying out or drawing shows up.
        SDL_Rect ink = sdl_test::otherBounds(d.surface(), pixels(box(i)), kWhite);
        ASSERT_GT(ink.w, 40);
        // The tolerance of 12 pixels allows for the blank margin glyphs have at their sides. The
        // middle of the box is 40 + 320 = 360.
        switch (cases[i].side) {
            case left: EXPECT_LT(ink.x - 40, 12); break;
            case middle: EXPECT_NEAR(ink.x + ink.w / 2.0, 40 + 320, 12); break;
            case right: EXPECT_LT(680 - (ink.x + ink.w), 12); break;
        }
    }
    // A line wider than its box keeps its start in view, whatever the alignment.
    using platform::sdl::lineOffset;
    EXPECT_EQ(lineOffset(TextAlign::center, false, 100, 150), 0);
    EXPECT_EQ(lineOffset(TextAlign::end, false, 100, 150), 0);
    EXPECT_EQ(lineOffset(TextAlign::center, true, 100, 150), -50);
    EXPECT_EQ(lineOffset(TextAlign::start, true, 100, 150), -50);
}

TEST(SdlRenderer, ArabicLettersAreShapedJoined) {
    // Without shaping the letters would not be joined at all, and the comparison of widths would
    // say nothing about the renderer.
    ASSERT_TRUE(sdl_test::fonts().shaping());
    auto width = [](const std::string& t) {
        // The box is far larger than two letters at size 40 need, so neither wrapping nor
        // shrinking affects the measured width.
        platform::sdl::TextBlock b = platform::sdl::layoutText(sdl_test::fonts(), t, 40, 12, 2000, 200);
        return b.lines.at(0).width;
    };
    // Lam and alef join into one ligature, narrower than the two letters apart.
    EXPECT_LT(width("\u0644\u0627"), width("\u0644") + width("\u0627"));
}

TEST(SdlRenderer, LongTextWrapsAndShrinksToStayInItsBox) {
    const std::string longText =
        "Placa de regulamentação: proibido estacionar e parar do lado em que está colocada, em toda a extensão ";
    Rect box{100, 200, 300, 130};
    Drawn d({text("long", box, longText, 40, TextAlign::start)});

    // Lays out the same text by hand with the size and box of the label, to see the chosen size
    // and the line widths, which pixels alone do not tell. The 40 is the size asked for and the 12
    // the least size allowed. The size found here also serves the ink check below.
    platform::sdl::TextBlock b = platform::sdl::layoutText(sdl_test::fonts(), longText, 40, 12, 300, 130);
    EXPECT_TRUE(b.fits);
    EXPECT_LT(b.px, 40);
    EXPECT_GT(b.lines.size(), 1u);
    for (const platform::sdl::TextLine& line : b.lines) EXPECT_LE(line.width, 300);
    EXPECT_LE(b.height, 130);

    SDL_Rect ink = sdl_test::otherBounds(d.surface(), pixels(box), kWhite);
    EXPECT_GT(ink.h, 2 * b.px);  // more than one line of ink
    EXPECT_EQ(sdl_test::countOtherOutside(d.surface(), {pixels(box)}, kWhite), 0);
    // The model keeps the text as given, trailing blank included.
    EXPECT_EQ(d.app.engine().findVisible("long")->text(), longText);
}

TEST(SdlRenderer, TextShrinksOnlyAsFarAsNeeded) {
    struct Case {
        std::string text;
        int boxW, boxH;
        bool shrinks;
    };
    const std::vector<Case> cases = {
        {"Curta", 400, 80, false},
        {"Uma frase que não cabe numa linha", 300, 60, true},
        {"禁止左转弯禁止左转弯禁止左转弯", 300, 120, true},
        // One word wider than its box at the least size breaks between letters.
        {"Supercalifragilisticexpialidocious", 60, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::sdl::TextBlock b = platform::sdl::layoutText(sdl_test::fonts(), c.text, 40, 12, c.boxW, c.boxH);
        EXPECT_TRUE(b.fits);
        // Comparing the two booleans makes the check work both ways: a text that fits at 40 must
        // not shrink, and one that does not fit must.
        EXPECT_EQ(b.px < 40, c.shrinks);
        for (const platform::sdl::TextLine& line : b.lines) EXPECT_LE(line.width, c.boxW);
        EXPECT_LE(b.height, c.boxH);
    }
}

TEST(SdlRenderer, PictureByNameDrawsAndMissingOneLeavesItsBoxEmpty) {
    // The background component 0.5 falls at 127.5 on the byte scale, so it may be rounded to 127
    // or 128. The small tolerance in the counts below absorbs this.
    constexpr Rgba kGrey{128, 128, 128, 255};
    Rect shown{50, 100, 200, 200}, missing{400, 100, 200, 200}, plain{50, 400, 200, 200};
    Drawn d({layouts::sprite("shown", shown, "T_1"), layouts::sprite("missing", missing, "T_404"),
             layouts::image("plain", plain, {0, 0, 1, 1})},
            720, 1280, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(d.app.engine().findVisible("missing")->picture(), "");
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(shown), {255, 0, 0, 255}, 8), 0);
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(missing), kGrey, 2), 0);
    // An image that shows no picture is a box of its colour, as the answer backgrounds are.
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(plain), {0, 0, 255, 255}, 2), 0);
    // The box of the missing picture is deliberately left out of the exceptions, so it has to be
    // as grey as the rest of the background.
    EXPECT_EQ(sdl_test::countOtherOutside(d.surface(), {pixels(shown), pixels(plain)}, kGrey, 2), 0);
}

TEST(SdlRenderer, ColoursVisibilityEnabledStateAndScaleAsTheModelHoldsThem) {
    LayoutNode tinted = layouts::image("tinted", {20, 20, 100, 100}, {0, 1, 0, 1}, "white");
    LayoutNode panel = layouts::panel("panel", {140, 20, 100, 100}, {0, 0, 1, 1});
    LayoutNode hidden = layouts::panel("hidden", {260, 20, 100, 100}, {1, 0, 0, 1}, false);
    LayoutNode enabled = layouts::button("enabled", {20, 140, 100, 100}, "press", "", {0, 0, 1, 1});
    LayoutNode disabled = layouts::button("disabled", {140, 140, 100, 100}, "press", "", {0, 0, 1, 1});
    disabled.enabled = false;
    // What a disabled button holds keeps its colours: a quiz shows the right answer in green on it.
    disabled.add(layouts::image("held", {25, 25, 50, 50}, {0, 1, 0, 1}));
    LayoutNode red = layouts::label("red", {260, 140, 200, 100}, "Vermelho", 60, {1, 0, 0, 1});
    // The full box runs from x 20 to 220 with its centre at 120. Scaled by 0.5 about that centre
    // it covers 70 to 170, hence the expected x of 70 and width of 100 below.
    LayoutNode half = layouts::image("half", {20, 260, 200, 200}, {0, 0, 0, 1}, "white");
    half.scale = 0.5f;
    // The panel ends at y 400, but its row is 400 high and would reach 700 if it were not clipped.
    // The checks at the end sample y 350, inside the panel, and y 450, below it.
    LayoutNode list = layouts::scrollPanel("list", {300, 300, 200, 100}, {0, 0, 0, 0});
    list.add(layouts::panel("row", {0, 0, 200, 400}, {0, 0, 0, 1}));
    // The nodes are copied into the list here, so settings such as enabled and scale have to be
    // made before this line.
    Drawn d({tinted, panel, hidden, enabled, disabled, red, half, list});
    SDL_Surface* s = d.surface();

    auto rgb = [&](int x, int y) {
        Rgba c = sdl_test::pixel(s, x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    EXPECT_EQ(rgb(70, 70), (std::vector<int>{0, 255, 0}));   // picture tinted
    EXPECT_EQ(rgb(190, 70), (std::vector<int>{0, 0, 255}));  // panel filled
    EXPECT_EQ(rgb(310, 70), (std::vector<int>{255, 255, 255}));  // hidden
    EXPECT_EQ(rgb(70, 190), (std::vector<int>{0, 0, 255}));  // enabled button
    // The point (145, 145) lies in the corner of the disabled button, outside the held image,
    // which covers 165 to 215 both ways. Blue mixed with white raises red and green while blue
    // stays at 255. The later check at (190, 190) hits the held image itself.
    std::vector<int> dim = rgb(145, 145);                     // disabled: paler, still blue
    EXPECT_GT(dim[0], 60);
    EXPECT_EQ(dim[2], 255);
    EXPECT_EQ(rgb(190, 190), (std::vector<int>{0, 255, 0}));
    // Red text over white: every pixel keeps full red, the glyphs' cores lose green and blue.
    int cores = 0, notRed = 0;
    for (int y = 140; y < 240; ++y)
        for (int x = 260; x < 460; ++x) {
            Rgba c = sdl_test::pixel(s, x, y);
            // A smoothed edge pixel is a mix of red and white, and both have full red, so only
            // green and blue may drop. A lower red value would mean that a darker colour got into
            // the blend at the glyph edges.
            notRed += c.r < 250;
            cores += c.g < 60 && c.b < 60;
        }
    EXPECT_EQ(notRed, 0);
    EXPECT_GT(cores, 100);
    SDL_Rect scaled = sdl_test::otherBounds(s, {20, 260, 200, 200}, kWhite);
    EXPECT_NEAR(scaled.x, 70, 1);
    EXPECT_NEAR(scaled.w, 100, 1);
    // The scroll panel shows only what lies inside it.
    EXPECT_EQ(rgb(400, 350), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(400, 450), (std::vector<int>{255, 255, 255}));
}

TEST(SdlRenderer, DrawingChangesNothingInTheModel) {
    Drawn d({text("label", {40, 40, 640, 100}, "Texto com brancos no fim   "),
             layouts::image("sign", {40, 200, 200, 200}, {1, 1, 1, 1}, "T_1"),
             layouts::button("btn", {40, 500, 300, 100}, "press", "Botão")});
    platform::ScriptDriver driver(d.app.host(), d.clock);
    // Both baselines are taken after the draw in the constructor, and two more draws follow. The
    // dump compares the contents, while the revision would also show a change that was made and
    // then undone.
    std::string before = driver.dump();
    uint64_t revision = d.app.engine().revision();
    d.shot.draw(d.app.engine());
    d.shot.draw(d.app.engine());
    EXPECT_EQ(d.app.engine().revision(), revision);
    EXPECT_EQ(driver.dump(), before);
}

TEST(SdlRenderer, ReferenceSpaceIsLetterboxedIntoOtherSizes) {
    // 1000 x 1000: scale 0.78125, bars of 218.75 pixels left and right.
    Drawn d({layouts::panel("top", {0, 0, 720, 100}, {1, 0, 0, 1})}, 1000, 1000);
    auto rgb = [&](int x, int y) {
        Rgba c = sdl_test::pixel(d.surface(), x, y);
        return std::vector<int>{c.r, c.g, c.b};
    };
    EXPECT_EQ(rgb(100, 500), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(900, 500), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(500, 500), (std::vector<int>{255, 255, 255}));
    // The reference area starts at x 218.75, so x 230 is just inside it and x 210, in the next
    // check, is still in the bar. The panel's height of 100 becomes 78.125, which puts y 30 within
    // it and y 82 just below it.
    EXPECT_EQ(rgb(230, 30), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(210, 30), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(500, 82), (std::vector<int>{255, 255, 255}));
}

TEST(SdlRenderer, DriversShotWritesTheScreenAsAPictureOrSaysWhyNot) {
    Drawn d({layouts::panel("top", {0, 0, 720, 100}, {1, 0, 0, 1})});
    std::filesystem::path file = sdl_test::resourceFolder() / "shot.png";
    // The driver does no drawing of its own here: the function passed in carries out its shot
    // command by having the offscreen shot save the engine's current screen.
    platform::ScriptDriver driver(d.app.host(), d.clock,
                                  [&](const std::string& f) { return d.shot.save(d.app.engine(), f); });
    std::ostringstream out;
    driver.run("shot " + file.string(), out);
    // A successful shot prints nothing. The stream therefore is still empty when the failing shot
    // runs, and any text found afterwards comes from that one.
    EXPECT_EQ(out.str(), "");
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
    Rgba top = sdl_test::pixel(picture, 360, 50), below = sdl_test::pixel(picture, 360, 640);
    EXPECT_EQ((std::vector<int>{top.r, top.g, top.b, below.r, below.g, below.b}),
              (std::vector<int>{255, 0, 0, 255, 255, 255}));
    SDL_FreeSurface(picture);

    driver.run("shot /no/such/folder/shot.png", out);
    EXPECT_NE(out.str().find("cannot write /no/such/folder/shot.png"), std::string::npos) << out.str();
}

TEST(SdlRenderer, PicturesAreKeptAtTheirDrawnSizeWithinTheBudgetAndComeBackWhenEvicted) {
    constexpr Rgba kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
    Rect a{50, 100, 200, 200}, b{400, 100, 180, 180};
    LayoutNode second = layouts::sprite("b", b, "T_512b");
    // Inactive at first, so that the initial draw loads only the picture of a and the cached bytes
    // can be checked for it alone.
    second.active = false;
    platform::sdl::RendererOptions options;
    // The two pictures need 160000 + 129600 bytes at their drawn sizes, and the budget is one byte
    // less. Each fits alone, but adding the second must push out the first.
    options.pictureBytes = 200 * 200 * 4 + 180 * 180 * 4 - 1;  // one of the two at a time
    Drawn d({layouts::sprite("a", a, "T_512"), second}, 720, 1280, {1, 1, 1, 1}, options);
    platform::sdl::Renderer& r = d.shot.renderer();
    // A 512 px picture drawn at 200 px is kept at 200 px.
    EXPECT_EQ(r.cachedBytes(), 200u * 200 * 4);
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(a), kGreen, 2), 0);

    d.object("a").setActive(false);
    d.object("b").setActive(true);
    // Only b is shown now. Its picture takes the cache over the budget, so the one of a is
    // evicted, leaving one picture of 180 by 180.
    d.frame();
    EXPECT_EQ(r.cachedPictures(), 1u);
    EXPECT_EQ(r.cachedBytes(), 180u * 180 * 4);
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(b), kBlue, 2), 0);

    d.object("b").setActive(false);
    d.object("a").setActive(true);
    // The picture of a is no longer in the cache and has to be read again. The pixel checks show
    // that it returns intact and that nothing of b remains on the screen.
    d.frame();
    EXPECT_EQ(r.cachedBytes(), 200u * 200 * 4);
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(a), kGreen, 2), 0);
    EXPECT_EQ(sdl_test::countOther(d.surface(), pixels(b), kWhite, 2), 0);
}

TEST(SdlRenderer, OnlyWhatIsInViewIsReadAndDrawnAndScrollingBringsItIn) {
    constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
    LayoutNode list = layouts::scrollPanel("list", {0, 100, 720, 400}, {1, 1, 1, 1});
    list.add(layouts::sprite("top", {100, 0, 200, 200}, "T_1"));
    list.add(layouts::sprite("below", {100, 800, 200, 200}, "T_2"));
    // This sprite starts at x 800, beyond the 720 wide screen, while the one named below starts
    // 800 down in a panel 400 high. They are out of view for different reasons: one by the screen,
    // the other by the panel.
    Drawn d({list, layouts::sprite("away", {800, 100, 200, 200}, "T_512")});
    platform::sdl::Renderer& r = d.shot.renderer();
    // The root, the panel and the one sprite in view; the others are not even read.
    EXPECT_EQ(r.drawnObjects(), 3u);
    EXPECT_EQ(r.cachedPictures(), 1u);
    EXPECT_EQ(sdl_test::countOther(d.surface(), {100, 100, 200, 200}, kRed, 2), 0);

    // To the end: the content is 1000 high, the panel 400.
    d.app.engine().scroll(360, 300, 600);
    d.frame();
    EXPECT_EQ(r.drawnObjects(), 3u);
    // The picture scrolled out of view is still in the cache, so the count grows to two although
    // only one sprite is drawn.
    EXPECT_EQ(r.cachedPictures(), 2u);
    // The sprite sits at 800 in the content. Scrolled by 600 in a panel that starts at y 100, it
    // lands at 800 - 600 + 100 = 300 and ends exactly at the panel's lower edge of 500.
    EXPECT_EQ(sdl_test::countOther(d.surface(), {100, 300, 200, 200}, kBlue, 2), 0);
    EXPECT_EQ(sdl_test::countOtherOutside(d.surface(), {{100, 300, 200, 200}}, kWhite, 2), 0);

    d.app.engine().scroll(360, 300, -600);
    d.frame();
    EXPECT_EQ(sdl_test::countOther(d.surface(), {100, 100, 200, 200}, kRed, 2), 0);
    EXPECT_EQ(sdl_test::countOtherOutside(d.surface(), {{100, 100, 200, 200}}, kWhite, 2), 0);
}

TEST(SdlRenderer, AnAnimationsNextPictureIsReadWhileItsFirstIsShown) {
    constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
    LayoutNode splash;
    splash.name = "splash";
    splash.kind = platform::ObjectKind::animation;
    splash.rect = {0, 0, 720, 1280};
    // The first state lasts one second of the manual clock, so it stays on screen until the test
    // advances the time.
    splash.states = {{"first", "T_1", 1.0}, {"second", "T_2", 0}};
    Drawn d({splash});
    EXPECT_EQ(sdl_test::countOther(d.surface(), {0, 0, 720, 1280}, kRed, 2), 0);
    // The second is asked for with the first, or the change would show a frame without a picture.
    platform::sdl::Renderer& r = d.shot.renderer();
    while (r.waitingForPictures() && !r.picturesArrived()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The clock has not moved, so this draw still belongs to the first state. Both pictures must
    // be in the cache by now, before the change of state needs the second.
    d.shot.draw(d.app.engine());
    EXPECT_EQ(r.cachedPictures(), 2u);
    // Together with the sixtieth of a second that frame() adds, this carries the engine past the
    // first state's one second.
    d.clock.advance(1.0);
    d.frame();
    EXPECT_EQ(d.app.engine().findVisible("splash")->stateName(), "second");
    EXPECT_EQ(sdl_test::countOther(d.surface(), {0, 0, 720, 1280}, kBlue, 2), 0);
}

// After a draw, pictures that come in are a reason to draw again only when that draw lacked them.
TEST(SdlRenderer, APictureThatComesAfterADrawSaysWhetherTheDrawLackedIt) {
    LayoutNode splash;
    splash.name = "splash";
    splash.kind = platform::ObjectKind::animation;
    splash.rect = {0, 0, 720, 1280};
    // With 60 seconds for the first state and no clock advance in this test, the animation never
    // reaches its second picture. That picture is therefore wanted only in advance, never by a
    // draw.
    splash.states = {{"first", "T_1", 60.0}, {"second", "T_2", 0}};
    platform::sdl::RendererOptions noWait;
    noWait.pictureWait = 0;
    // The sign uses the same picture as the animation's first state, which leaves T_2 as the only
    // one that is read ahead.
    Drawn d({splash, layouts::sprite("sign", {100, 100, 500, 500}, "T_1")}, 720, 1280, {1, 1, 1, 1}, noWait);
    platform::sdl::Renderer& r = d.shot.renderer();
    // Until the one picture still on its way has come, if there is one.
    auto arrived = [&] {
        // The number of rounds is bounded, so a picture that never comes ends in a failed check
        // after some seconds and does not hang the test program.
        for (int i = 0; i < 5000 && r.waitingForPictures() && !r.picturesArrived(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return r.picturesArrived();
    };
    ASSERT_TRUE(r.drewEveryPicture());
    // The result is ignored on purpose, as it is false when the picture had already been taken in
    // by the draw.
    arrived();  // the animation's next picture, read ahead, may have come with the first
    EXPECT_FALSE(r.takeArrivedPictures()) << "only the animation's next picture, read ahead";
    EXPECT_FALSE(r.waitingForPictures());

    d.object("sign").setPicture("T_512");
    d.shot.draw(d.app.engine());
    // The rest of the test needs a draw that went without its picture. Had the picture been ready
    // in time, its arrival would give no reason to draw again, so the test stops here in that
    // case.
    ASSERT_FALSE(r.drewEveryPicture()) << "a 512 px picture read in no time";
    ASSERT_TRUE(arrived());
    EXPECT_TRUE(r.takeArrivedPictures());
    EXPECT_FALSE(r.waitingForPictures());
    EXPECT_FALSE(r.takeArrivedPictures()) << "taken in once";
}

TEST(SdlRenderer, APulsingMenuIsDrawnOverAKeptLayerExactlyAsAFreshDrawWouldBe) {
    testing_support::AppSession app({"--screen", "menu", "--seed", "1"});
    platform::Engine& engine = app.engine();
    OffscreenShot kept(app.host().resources(), sdl_test::fonts(), platform::sdl::stderrReport(), 450, 800);
    auto frame = [&] {
        app.run("frames 1");
        kept.draw(engine);
        // A new renderer has no layer from earlier frames, so it has to draw everything. That
        // makes its picture the reference for the renderer that lives across frames.
        OffscreenShot fresh(app.host().resources(), sdl_test::fonts(), platform::sdl::stderrReport(), 450, 800);
        fresh.draw(engine);
        return samePixels(kept.surface(), fresh.surface());
    };
    size_t layered = 0;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(frame()) << "frame " << i;
        // Keeps the highest count of the twelve frames, because not every frame has to be drawn
        // from a layer, the first having no earlier one to build on.
        layered = std::max(layered, kept.renderer().layeredObjects());
    }
    // The screen under the first pulsing button comes from the layer.
    EXPECT_GT(layered, 5u);
    // Both counts belong to the last frame. Some objects must still be drawn on top of the layer,
    // or the pulse would stand still.
    EXPECT_LT(kept.renderer().layeredObjects(), kept.renderer().drawnObjects());

    // A change under the pulse, the mute icon, is not hidden by the layer:
    // off and on again, when both icons have been read.
    std::string before = engine.findVisible("btmute")->picture();
    platform::Rect mute = engine.absoluteRect(engine.findVisible("btmutar"));
    for (int tap = 0; tap < 2; ++tap) {
        engine.tap(mute.x + mute.w / 2, mute.y + mute.h / 2);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame()) << "tap " << tap << " frame " << i;
        // The first tap must change the icon and the second must bring the original back. The
        // frames compared above cover both changes, so an outdated icon in the layer would have
        // shown as a difference.
        EXPECT_EQ(engine.findVisible("btmute")->picture() == before, tap == 1);
    }
}

// One face per script stays open and is set to each size asked for: texts laid
// out and drawn after many sizes of every face come out as from a face opened
// at their size alone.
TEST(SdlFonts, AFaceSetToAnotherSizeDrawsAsOneOpenedAtIt) {
    platform::sdl::FontLibrary many([](const std::string&) {});
    TTF_Font* latin = many.font(Face::latin, 30);
    ASSERT_NE(latin, nullptr);
    // Measured before the face is set to other sizes, to compare with the height after returning
    // to size 30.
    const int height = TTF_FontHeight(latin);
    for (int px = 10; px < 60; px += 7)
        for (Face face : platform::sdl::kFaces) ASSERT_NE(many.font(face, px), nullptr);
    EXPECT_LE(many.openFaces(), platform::sdl::kFaces.size());
    // The same face has to come back, not a second one. The call also sets it to size 30 again, so
    // it must stand before the height check.
    EXPECT_EQ(many.font(Face::latin, 30), latin);
    EXPECT_EQ(TTF_FontHeight(latin), height);

    const std::vector<std::string> texts = {"Atenção 注意行人 좌회전 금지", "ممنوع الوقوف 3.5 t", "禁止机动车驶入 STOP",
                                            "좌회전 금지 표지판입니다 — a long line that has to shrink to fit"};
    // In the second round the shared library has already been through the sizes of all the texts,
    // so anything left over from them would show in the comparison.
    for (int round = 0; round < 2; ++round)
        for (const std::string& text : texts)
            for (int px : {18, 27, 34, 41, 52}) {
                platform::sdl::FontLibrary fresh([](const std::string&) {});
                platform::sdl::TextBlock a = platform::sdl::layoutText(many, text, px, 10, 300, 90);
                platform::sdl::TextBlock b = platform::sdl::layoutText(fresh, text, px, 10, 300, 90);
                ASSERT_EQ(a.px, b.px) << text << " at " << px;
                // Equal line counts are asserted first, because the loop below uses one index for
                // the lines of both blocks.
                ASSERT_EQ(a.lines.size(), b.lines.size()) << text << " at " << px;
                for (size_t i = 0; i < a.lines.size(); ++i) EXPECT_EQ(a.lines[i].width, b.lines[i].width) << text;
                // Leaves the shared faces at sizes that differ from the block's. Drawing must
                // therefore set the size again from the block and cannot rely on what the layout
                // left behind.
                many.font(Face::chinese, px + 5);  // other sizes between laying out and drawing
                many.font(Face::latin, 11);
                SDL_Surface* sa = platform::sdl::renderText(many, a, 300, 90, TextAlign::center);
                SDL_Surface* sb = platform::sdl::renderText(fresh, b, 300, 90, TextAlign::center);
                ASSERT_TRUE(sa && sb) << text;
                EXPECT_EQ(std::memcmp(sa->pixels, sb->pixels, static_cast<size_t>(sa->pitch) * sa->h), 0)
                    << text << " at " << px;
                SDL_FreeSurface(sa);
                SDL_FreeSurface(sb);
            }
}

TEST(SdlFonts, MissingFontIsOneReportAndAFallback) {
    std::vector<std::string> lines;
    platform::sdl::FontFamilies families = platform::sdl::defaultFamilies();
    families[static_cast<size_t>(Face::arabic)] = "No Such Family Anywhere";
    // The report function writes to lines, which is declared earlier and so outlives the library.
    platform::sdl::FontLibrary fonts([&](const std::string& l) { lines.push_back(l); }, families);
    EXPECT_TRUE(lines.empty()) << "a face is looked up when a text first needs it";
    // This first request for the Arabic face triggers the lookup and the single report. A face
    // that is not the family asked for is marked as inexact but still has a file to draw with.
    EXPECT_FALSE(fonts.file(Face::arabic).exact);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No Such Family Anywhere"), std::string::npos);
    EXPECT_FALSE(fonts.file(Face::arabic).path.empty());
    platform::sdl::TextBlock b = platform::sdl::layoutText(fonts, "ممنوع الوقوف", 40, 12, 640, 120);
    ASSERT_EQ(b.lines.size(), 1u);
    EXPECT_GT(b.lines[0].width, 0);
    // Laying out text with the same face must not repeat the report, so the count remains at one.
    EXPECT_EQ(lines.size(), 1u);
    // The installed fonts themselves are found as asked.
    EXPECT_TRUE(sdl_test::fontReports().empty());
}

}  // namespace
