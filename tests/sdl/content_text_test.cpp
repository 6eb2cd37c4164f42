// Every text the app can show, laid out as the renderer lays it out: each
// character comes from a face that has it, and lines break where their script
// allows.
#include <gtest/gtest.h>

#include <iomanip>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_library.hpp"
#include "layouts/app_registries.hpp"
#include "platform/sdl/offscreen_shot.hpp"
#include "platform/sdl/text_layout.hpp"
#include "platform/sdl/unicode_text.hpp"
#include "sdl_test_support.hpp"
#include "support/app_session.hpp"

namespace {

using platform::sdl::decodeUtf8;
using platform::sdl::Face;
using platform::sdl::TextBlock;

// Walks the layout tree depth first. The set drops texts that several screens share.
void collect(const platform::LayoutNode& node, std::set<std::string>& out) {
    if (!node.text.empty()) out.insert(node.text);
    for (const platform::LayoutNode& child : node.children) collect(child, out);
}

// The same for a dump of the running app, where objects are a flat list and some carry no text at
// all.
void collect(const nlohmann::json& dump, std::set<std::string>& out) {
    for (const nlohmann::json& o : dump.at("objects"))
        if (o.contains("text") && !o.at("text").get<std::string>().empty()) out.insert(o.at("text").get<std::string>());
}

// Answers and captions of every edition, every text of every screen layout, and what the
// screens show once running (headings and best-score lines) under every edition code.
const std::set<std::string>& everyText() {
    // Built on the first call and then shared by the tests, because loading every screen under
    // every edition code is slow.
    static const std::set<std::string> texts = [] {
        std::set<std::string> out;
        const content::ContentLibrary& library = content::ContentLibrary::embedded();
        std::set<std::string> folders;
        // The folder is the part of an embedded path before its first slash. A path without a
        // slash is taken whole; names that are no edition are skipped below.
        for (const auto& [path, text] : content::embeddedFiles())
            folders.insert(std::string(path.substr(0, path.find('/'))));
        for (const std::string& folder : folders) {
            const content::EditionContent* edition = library.edition(folder);
            if (!edition) continue;
            for (const auto& [category, questions] : edition->questions)
                for (const content::Question& q : questions) {
                    out.insert(q.right);
                    out.insert(q.wrong.begin(), q.wrong.end());
                }
            for (const content::CatalogueEntry& e : edition->catalogue) out.insert(e.caption);
        }
        const platform::LayoutRegistry& layouts = layouts::appRegistries().layouts;
        std::vector<std::string> screens = layouts.names();
        // Takes the texts as the layouts declare them, including those of screens and objects that
        // the running app may replace or hide.
        for (const std::string& screen : screens) collect(layouts.build(screen)->root, out);
        testing_support::AppSession app;
        for (int lingua = 1; lingua <= 9; ++lingua)
            for (const std::string& screen : screens) {
                if (screen == "splash") continue;
                // Two frames let the screen run before its texts are collected, so texts set by
                // code are in the dump.
                app.run("set lingua " + std::to_string(lingua) + "\nload " + screen + "\nframes 2\n");
                collect(app.dump(), out);
            }
        // Answers and captions went in unfiltered, and an empty one has nothing to lay out.
        out.erase("");
        return out;
    }();
    return texts;
}

// Pads to at least four digits: 'A' gives U+0041, while a longer code such as U+1F6B8 keeps its
// five. The cast makes the stream print a number.
std::string hex(char32_t c) {
    std::ostringstream s;
    s << "U+" << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << static_cast<uint32_t>(c);
    return s.str();
}

// Each character of the text that the face it is drawn from has no glyph for.
std::vector<std::string> missingGlyphs(const std::string& text) {
    std::vector<std::string> out;
    // Uses the answer box, 632 x 114 at 34 px and no smaller than 12. What matters here is the
    // face that the layout chose for each piece, and characters that draw nothing are exempt.
    TextBlock block = platform::sdl::layoutText(sdl_test::fonts(), text, 34, 12, 632, 114);
    for (const platform::sdl::TextLine& line : block.lines)
        for (const platform::sdl::TextPiece& piece : line.pieces)
            for (char32_t c : decodeUtf8(piece.utf8))
                if (!platform::sdl::drawsNoGlyph(c) && !sdl_test::fonts().provides(piece.face, c))
                    out.push_back(hex(c) + " from the " + platform::sdl::faceName(piece.face) + " face");
    return out;
}

TEST(ContentText, EveryTextOfEveryEditionHasAGlyphForEachCharacter) {
    // Guards the sweep itself: with few or no texts collected, the loop below would pass without
    // having checked much.
    ASSERT_GT(everyText().size(), 1000u);
    for (const std::string& text : everyText())
        for (const std::string& missing : missingGlyphs(text)) ADD_FAILURE() << "\"" << text << "\": " << missing;
}

TEST(ContentText, MixedTextsTakeEachRunFromAFaceThatHasIt) {
    // The part must turn up whole inside a single piece, drawn from the given face. The same text
    // can appear twice with different parts, one for each script in it.
    struct Case {
        std::string text, part;
        Face face;
    };
    const std::vector<Case> cases = {
        {"ممنوع مرور الموبيدات صنف  II", "II", Face::latin},
        {"ممنوع مرور الموبيدات صنف  II", "ممنوع", Face::arabic},
        {"限速60公里", "60", Face::chinese},
        {"T자형교차로", "자형교차로", Face::korean},
        {"Ação 禁止", "禁止", Face::chinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(missingGlyphs(c.text).empty());
        TextBlock block = platform::sdl::layoutText(sdl_test::fonts(), c.text, 34, 12, 632, 114);
        // Without this flag a part that was split over two pieces would go unnoticed, since the
        // face is compared only where the part is found.
        bool found = false;
        for (const platform::sdl::TextLine& line : block.lines)
            for (const platform::sdl::TextPiece& piece : line.pieces)
                if (piece.utf8.find(c.part) != std::string::npos) {
                    found = true;
                    EXPECT_EQ(piece.face, c.face) << piece.utf8;
                }
        EXPECT_TRUE(found) << c.part;
    }
    // The sweep sees a character that no face has.
    EXPECT_EQ(missingGlyphs("Pare \U0001F6B8"), (std::vector<std::string>{"U+1F6B8 from the Latin face"}));
}

// Characters that may disappear at a line break. 0x3000 is the full-width space of Chinese text.
bool isBlank(char32_t c) { return c == ' ' || c == 0x3000 || c == '\t'; }
// Hangul lies outside this range, so Korean words count as whole and may break only at blanks,
// like Latin ones.
bool isHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
// Closing marks and commas, full-width and ASCII, belong to the text before them. The opening
// brackets in the next list belong to what follows.
const std::u32string kNoLineStart = U"，。、；：！？）》」』】,.;:!?)";
const std::u32string kNoLineEnd = U"（《「『【(";

// Every text in the boxes the layouts give answers, captions and flag names: nothing is lost
// between the lines, and a line starts only where its script allows.
TEST(ContentText, EveryTextWrapsAtTheBoxesOfTheLayoutsWhereItsScriptAllows) {
    struct Box {
        int w, h, px;
    };
    const Box boxes[] = {{632, 114, 34}, {560, 300, 38}, {280, 44, 30}};
    for (const std::string& text : everyText()) {
        // Line positions count characters within their own paragraph, so the text is split the
        // same way here before they are used as indices.
        std::vector<std::u32string> paragraphs = platform::sdl::paragraphs(decodeUtf8(text));
        for (const Box& box : boxes) {
            SCOPED_TRACE(text + " in " + std::to_string(box.w) + " x " + std::to_string(box.h));
            TextBlock block = platform::sdl::layoutText(sdl_test::fonts(), text, box.px, 12, box.w, box.h);
            ASSERT_FALSE(block.lines.empty());
            // Letters are split only when nothing else fits at the least size.
            const bool wordsWhole = block.px > 12;
            for (size_t i = 0; i < block.lines.size(); ++i) {
                const platform::sdl::TextLine& line = block.lines[i];
                const std::u32string& p = paragraphs.at(line.paragraph);
                const bool first = i == 0 || block.lines[i - 1].paragraph != line.paragraph;
                // What lies between the end of the previous line and the start of this one was
                // dropped at the break. For "a b" broken in two, the first line ends at 1 and the
                // second begins at 2, and position 1 is the blank.
                const size_t from = first ? 0 : block.lines[i - 1].end;
                for (size_t k = from; k < line.begin; ++k) {
                    EXPECT_TRUE(isBlank(p[k])) << "lost " << hex(p[k]);
                }
                const bool last = i + 1 == block.lines.size() || block.lines[i + 1].paragraph != line.paragraph;
                if (last) {
                    // The paragraph's tail has no following line to reveal a loss, so it is
                    // checked on its own.
                    for (size_t k = line.end; k < p.size(); ++k) EXPECT_TRUE(isBlank(p[k])) << "lost " << hex(p[k]);
                }
                // The first line of a paragraph does not follow a break, and begin - 1 could lie
                // before the text.
                if (first || !wordsWhole) continue;
                // The two characters on either side of the break. If a blank was dropped there,
                // before is that blank.
                char32_t before = p[line.begin - 1], after = p[line.begin];
                EXPECT_EQ(kNoLineStart.find(after), std::u32string::npos) << "line starts with " << hex(after);
                EXPECT_EQ(kNoLineEnd.find(before), std::u32string::npos) << "line ends with " << hex(before);
                // A break is allowed after a blank, next to a Han character on either side, or
                // after a slash. In "限速60公里" a line may end after 速, but never between 6 and 0.
                EXPECT_TRUE(isBlank(before) || isHan(before) || isHan(after) || before == '/')
                    << "word cut between " << hex(before) << " and " << hex(after);
            }
        }
    }
}

// Stored texts in the boxes of answers (632 x 114 at 34 px), captions (560 x 300 at 38 px) and the
// exam's length button (134 x 102 at 34 px), line by line in logical order.
TEST(ContentText, TextsWrapAsTheirScriptIsSetInTheBoxesOfTheLayouts) {
    struct Case {
        std::string text;
        int w, h, px;
        std::vector<std::string> lines;
    };
    // The expected lines show the rules at work. In 134 px the first Chinese text breaks after
    // five characters, 5 + 5 + 1. In the second the sixth character is a comma, which may not
    // start a line, so 拖 moves down with it and the lines hold 4 + 5 + 1.
    const std::vector<Case> cases = {
        {"R_27 - Ônibus, caminhões e veículos de grande porte mantenham-se à direita", 560, 300, 38,
         {"R_27 - Ônibus, caminhões e", "veículos de grande porte", "mantenham-se à direita"}},
        {"ممنوع مرور الدراجات الهوائية والدراجات النارية الخفيفة ( الموبيدات ) من الصنف  II", 632, 114, 34,
         {"ممنوع مرور الدراجات الهوائية والدراجات النارية", "الخفيفة ( الموبيدات ) من الصنف  II"}},
        {"ممنوع مرور الدراجات الهوائية والدراجات النارية الخفيفة ( الموبيدات ) من الصنف  II", 560, 300, 38,
         {"ممنوع مرور الدراجات الهوائية", "والدراجات النارية الخفيفة", "( الموبيدات ) من الصنف  II"}},
        {"عدد الأسئلة", 134, 102, 34, {"عدد", "الأسئلة"}},
        {"자동차, 이륜자동차 및 원동기장치자전거 통행금지", 632, 114, 34, {"자동차, 이륜자동차 및 원동기장치자전거", "통행금지"}},
        {"禁止人力货运三轮车进入", 134, 102, 34, {"禁止人力货", "运三轮车进", "入"}},
        // The enumeration comma never starts a line.
        {"禁止汽车拖、挂车驶入", 134, 102, 34, {"禁止汽车", "拖、挂车驶", "入"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.w) + " x " + std::to_string(c.h));
        TextBlock block = platform::sdl::layoutText(sdl_test::fonts(), c.text, c.px, 12, c.w, c.h);
        // Rules out a layout that gives the right lines but overflows the box.
        EXPECT_TRUE(block.fits);
        // None of these texts contains a line break, so each is one paragraph and the line
        // positions index the decoded text directly.
        std::u32string p = decodeUtf8(c.text);
        std::vector<std::string> lines;
        for (const platform::sdl::TextLine& line : block.lines)
            lines.push_back(
                platform::sdl::encodeUtf8(std::u32string_view(p).substr(line.begin, line.end - line.begin)));
        EXPECT_EQ(lines, c.lines);
    }
}

// The Arabic edition's screens as drawn: every centred text sits in the middle of its box,
// headings, buttons and the flag panel's names alike.
TEST(ContentText, CentredTextsOfTheArabicScreensAreCentred) {
    // Each screen comes with extra steps to run after loading. The menu needs a tap to bring up
    // its flag panel.
    const std::vector<std::pair<std::string, std::string>> screens = {
        {"menu", "tap botoespaises\n"}, {"escolheplacaar", ""},     {"quizregulaar", ""},
        {"testearabia", ""},              {"significadoarabia", ""}, {"resultado", ""},
    };
    testing_support::AppSession app;
    platform::sdl::OffscreenShot shot(app.host().resources(), sdl_test::fonts());
    int arabic = 0;
    for (const auto& [screen, steps] : screens) {
        app.run("set lingua 8\nload " + screen + "\nframes 2\n" + steps + "frames 2\n");
        // Drawn from the same state as the dump that follows, with no frame in between, so the
        // objects listed match the pixels.
        shot.draw(app.engine());
        const nlohmann::json dump = app.dump();
        for (const nlohmann::json& o : dump.at("objects")) {
            if (o.at("kind") != "text" || !o.contains("text") || o.at("text") == "") continue;
            const platform::Object* text = app.engine().findVisible(o.at("name").get<std::string>());
            ASSERT_NE(text, nullptr);
            // The alignment is not read from the dump, so the object itself is looked up, and
            // texts aligned otherwise are left out.
            if (text->align() != platform::TextAlign::center) continue;
            SCOPED_TRACE(screen + ": " + text->name() + " \"" + text->text() + "\"");
            SDL_Rect box = sdl_test::pixels(app.engine().absoluteRect(text));
            // Sampled one pixel inside the corner of the box, where the centred text is expected
            // to leave the background bare.
            sdl_test::Rgba background = sdl_test::pixel(shot.surface(), box.x + 1, box.y + 1);
            // The smallest rectangle around the pixels that differ from the background, that is,
            // the text as it was really drawn.
            SDL_Rect ink = sdl_test::otherBounds(shot.surface(), box, background);
            ASSERT_GT(ink.w, 0);
            // Compares the two middles and allows 8 px. Dividing by 2.0 keeps the half pixel: a
            // box at 10 that is 5 wide has its middle at 12.5.
            EXPECT_NEAR(ink.x + ink.w / 2.0, box.x + box.w / 2.0, 8);
            // Adds one for each Arabic text. Flag names in other scripts are checked for centring
            // but not counted.
            arabic += platform::sdl::scriptOf(decodeUtf8(text->text())) == platform::sdl::Script::arabic;
        }
    }
    // Keeps the test from passing when the screens show few Arabic texts or none.
    EXPECT_GT(arabic, 15);
}

}  // namespace
