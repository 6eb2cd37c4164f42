// The text handling that a font renderer leaves to its caller: UTF-8
// decoding, the script of a text (which picks its font), right-to-left
// reordering of mixed runs, and where a line may break. The app passes
// every text as stored; only drawing looks at it this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sdl {

// Malformed bytes decode to U+FFFD, so every stored text can be drawn.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

enum class Script { latin, arabic, chinese, korean };

// The script that decides a text's font: Arabic wins over Hangul, Hangul over Han, and Latin otherwise.
Script scriptOf(std::u32string_view text);
// The OpenType script tag that the shaper is told.
const char* scriptTag(Script script);

bool isBlank(char32_t c);
// A mark that belongs to the letter before it and never starts a piece of its own.
bool isMark(char32_t c);

// Embedding levels of one paragraph: even is left to right, odd right to left.
int paragraphLevel(std::u32string_view paragraph);  // 1 when the first strong letter is right to left
std::vector<uint8_t> bidiLevels(std::u32string_view paragraph, int baseLevel);

struct Run {
    size_t begin = 0, end = 0;  // logical positions in the paragraph
    bool rtl = false;
    bool operator==(const Run&) const = default;
};

// The runs of the line [begin, end) in visual order, left to right. Blanks at
// the end of the line take the paragraph's level.
std::vector<Run> visualRuns(const std::vector<uint8_t>& levels, std::u32string_view paragraph, int baseLevel,
                            size_t begin, size_t end);

// A piece of a paragraph between two break opportunities; inkEnd leaves out its trailing blanks.
struct Segment {
    size_t begin = 0, inkEnd = 0, end = 0;
    bool operator==(const Segment&) const = default;
};

// Breaks after blanks, and around Chinese characters (not before closing punctuation).
std::vector<Segment> breakSegments(std::u32string_view paragraph);

// Splits a text into paragraphs at line feeds ("\r\n" counts as one).
std::vector<std::u32string> paragraphs(std::u32string_view text);

}  // namespace platform::sdl
