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
        // Texts as stored: Latin numerals glued to an Arabic word, double blanks, a parenthesis left
        // open and a blank at the end, a blank at the start.
        {"الموبيدات الصنفII م", {{" م", true}, {"II", false}, {"الموبيدات الصنف", true}}},
        {"ممتوع مرور الموبيدات صنف  II", {{"II", false}, {"ممتوع مرور الموبيدات صنف  ", true}}},
        {"من صنف II (لا يسري هذا ", {{" (لا يسري هذا ", true}, {"II", false}, {"من صنف ", true}}},
        {"اقل من 2 م (البوجي ", {{" م (البوجي ", true}, {"2", false}, {"اقل من ", true}}},
        {" احذر خيالة , يجب", {{" احذر خيالة , يجب", true}}},
        // A number after an Arabic word sits to its left, in a left-to-right paragraph too.
        {"Stop قف 12 now", {{"Stop ", false}, {"12", false}, {"قف ", true}, {" now", false}}},
        // A sign before a number in Arabic text is not part of it.
        {"درجة -5", {{"5", false}, {"درجة -", true}}},
        {"Temp -5 C", {{"Temp -5 C", false}}},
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

// A paragraph cut at its break opportunities, each piece with its trailing blanks.
std::vector<std::string> piecesOf(const std::string& text) {
    std::u32string p = decodeUtf8(text);
    std::vector<std::string> out;
    for (const Segment& s : breakSegments(p))
        out.push_back(encodeUtf8(std::u32string_view(p).substr(s.begin, s.end - s.begin)));
    return out;
}

TEST(UnicodeText, LinesBreakByUnicodeRulesKeepingKoreanAndHyphenatedWordsWhole) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"前方（右侧）车道", {"前", "方", "（右", "侧）", "车", "道"}},
        {"注意，行人", {"注", "意，", "行", "人"}},
        {"Y形交叉", {"Y", "形", "交", "叉"}},
        {"十자형교차로 2방향통행", {"十자형교차로 ", "2방향통행"}},
        {"좌회전 금지", {"좌회전 ", "금지"}},
        {"T자형교차로", {"T자형교차로"}},
        {"60킬로 제한", {"60킬로 ", "제한"}},
        {"mantenham-se à direita", {"mantenham-se ", "à ", "direita"}},
        {"No U-turn", {"No ", "U-turn"}},
        {"Proibido (exceto ônibus)", {"Proibido ", "(exceto ", "ônibus)"}},
        {"de 2,5 m", {"de ", "2,5 ", "m"}},
        // A bracket stays with its word, a comma with the word before it even across a blank.
        {"احذر جسر متحرك (قابل للفتح)", {"احذر ", "جسر ", "متحرك ", "(قابل ", "للفتح)"}},
        {"متتالية , المنعطف", {"متتالية , ", "المنعطف"}},
        {"3.5 طن", {"3.5 ", "طن"}},
    };
    for (const auto& [text, pieces] : cases) EXPECT_EQ(piecesOf(text), pieces) << text;
}

TEST(UnicodeText, WordsAreBrokenOnlyBetweenWholeCharacters) {
    const std::vector<std::pair<std::u32string, std::vector<size_t>>> cases = {
        {U"e\u0301x", {0, 2, 3}},
        {U"\u1100\u1161\u11A8", {0, 3}},  // one syllable of conjoining jamo
        {U"\u0628\u064E\u062A", {0, 2, 3}},  // a letter with its vowel sign
        {U"", {0}},
    };
    for (const auto& [text, at] : cases) EXPECT_EQ(clusterBoundaries(text), at) << encodeUtf8(text);
}

TEST(UnicodeText, DigitsPunctuationAndBlanksAreShapedWithTheLettersAroundThem) {
    struct Case {
        std::string text;
        Script fallback;
        std::vector<std::string> tags;  // per character
    };
    auto n = [](size_t count, const char* tag) { return std::vector<std::string>(count, tag); };
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const std::vector<Case> cases = {
        {"限速60", Script::chinese, n(4, "Hani")},
        {"Y자", Script::korean, {"Latn", "Hang"}},
        // The number has a level of its own and no letters: the text's script.
        {"طن 3.5", Script::arabic, n(6, "Arab")},
        // The blank and the bracket after the numerals belong to the Arabic after them.
        {"صنف II (لا", Script::arabic, join({n(4, "Arab"), n(2, "Latn"), n(4, "Arab")})},
        {"12", Script::latin, n(2, "Latn")},
    };
    for (const Case& c : cases) {
        std::u32string p = decodeUtf8(c.text);
        std::vector<std::string> tags;
        for (ScriptCode s : shapingScripts(p, BidiParagraph(p).levels(), c.fallback)) tags.push_back(scriptTag(s));
        EXPECT_EQ(tags, c.tags) << c.text;
    }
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
