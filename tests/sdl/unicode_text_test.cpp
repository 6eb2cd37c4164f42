#include "platform/sdl/unicode_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdl {

void PrintTo(const Segment& s, std::ostream* out) { *out << "{" << s.begin << "," << s.inkEnd << "," << s.end << "}"; }

}  // namespace platform::sdl

namespace {

using namespace platform::sdl;

// The visual runs of a whole one-line paragraph, each as (its text, right to left).
std::vector<std::pair<std::string, bool>> runsOf(const std::string& text) {
    std::u32string p = decodeUtf8(text);
    std::vector<std::pair<std::string, bool>> out;
    for (const Run& r : BidiParagraph(p).visualRuns(0, p.size()))
        out.emplace_back(encodeUtf8(std::u32string_view(p).substr(r.begin, r.end - r.begin)), r.rtl);
    return out;
}

TEST(UnicodeText, RunsComeInVisualOrderWithNumbersAndLatinLeftToRight) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, bool>> runs;
    };
    const std::vector<Case> cases = {
        {"abc def", {{"abc def", false}}},
        // The first word read is the rightmost; the number inside keeps its digits in order.
        {"ممنوع 3.5 طن", {{" طن", true}, {"3.5", false}, {"ممنوع ", true}}},
        {"من الصنف II", {{"II", false}, {"من الصنف ", true}}},
        {"رقم ١٢", {{"١٢", false}, {"رقم ", true}}},
        // Parentheses between Arabic words stay in the Arabic run, where the shaper mirrors them.
        {"الخفيفة ( الموبيدات )", {{"الخفيفة ( الموبيدات )", true}}},
        {"Stop قف now", {{"Stop ", false}, {"قف", true}, {" now", false}}},
        // Blanks at the end of a line go to the paragraph's side.
        {"ب abc  ", {{"  ", true}, {"abc", false}, {"ب ", true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(runsOf(c.text), c.runs) << c.text;
}

TEST(UnicodeText, ParagraphDirectionFollowsTheFirstStrongLetter) {
    EXPECT_TRUE(BidiParagraph(decodeUtf8("3.5 طن")).rtl());
    EXPECT_FALSE(BidiParagraph(decodeUtf8("(II) ممنوع")).rtl());
    EXPECT_FALSE(BidiParagraph(decodeUtf8("12 ")).rtl());
    EXPECT_FALSE(BidiParagraph(U"").rtl());
}

TEST(UnicodeText, LinesBreakAfterBlanksAndAroundChineseCharacters) {
    struct Case {
        std::string text;
        std::vector<Segment> segments;
    };
    const std::vector<Case> cases = {
        {"ab cd  ef", {{0, 2, 3}, {3, 5, 7}, {7, 9, 9}}},
        {"禁止左转", {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}}},
        // A comma stays with the character before it.
        {"注意，行人", {{0, 1, 1}, {1, 3, 3}, {3, 4, 4}, {4, 5, 5}}},
        {"限速60公里", {{0, 1, 1}, {1, 2, 2}, {2, 4, 4}, {4, 5, 5}, {5, 6, 6}}},
        {"좌회전 금지", {{0, 3, 4}, {4, 6, 6}}},
        {"a  ", {{0, 1, 3}}},
        {"e\xCC\x81 x", {{0, 2, 3}, {3, 4, 4}}},
        {"", {{0, 0, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(breakSegments(decodeUtf8(c.text)), c.segments) << c.text;
}

TEST(UnicodeText, ScriptPicksTheFontFamily) {
    const std::vector<std::pair<std::string, Script>> cases = {
        {"Ação à frente", Script::latin},  {"3.5", Script::latin},
        {"禁止左转弯", Script::chinese},   {"限速 60", Script::chinese},
        {"좌회전 금지", Script::korean},   {"좌회전 禁止", Script::korean},
        {"ممنوع 3.5 طن", Script::arabic}, {"II ممنوع", Script::arabic},
    };
    for (const auto& [text, script] : cases) EXPECT_EQ(scriptOf(decodeUtf8(text)), script) << text;
}

TEST(UnicodeText, Utf8RoundTripsAndMalformedBytesBecomeReplacements) {
    for (std::string text : {"Ação ", "禁止左转弯", "ممنوع مرور", "좌회전  금지 ", "\xF0\x9F\x9A\xB8"})
        EXPECT_EQ(encodeUtf8(decodeUtf8(text)), text);
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(decodeUtf8("\xE4\xB8"), (std::u32string{0xFFFD}));  // a cut-off sequence is one
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
}

TEST(UnicodeText, LineFeedsSplitParagraphs) {
    EXPECT_EQ(paragraphs(U"a\nb\r\nc"), (std::vector<std::u32string>{U"a", U"b", U"c"}));
    EXPECT_EQ(paragraphs(U"x "), (std::vector<std::u32string>{U"x "}));
}

}  // namespace
