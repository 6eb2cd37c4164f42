// What a font renderer leaves to its caller, asked of the libraries made for it:
// UTF-8 decoding and the writing system of each letter (ICU), the bidirectional
// order of a paragraph (FriBidi), and where a line may break (ICU). The app
// passes every text as stored; only drawing looks at it this way.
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

// The families of fonts the app has.
enum class Script { latin, arabic, chinese, korean };

// The script that decides a text's own font and line spacing: Arabic wins over Hangul, Hangul over
// Han (and wide East Asian punctuation), and Latin otherwise.
Script scriptOf(std::u32string_view text);

// A writing system as the Unicode Script property names it (an ICU UScriptCode).
using ScriptCode = int32_t;
// Its four-letter tag for the shaper ("Arab", "Latn", "Hani", ...).
std::string scriptTag(ScriptCode script);
Script familyOf(ScriptCode script);
ScriptCode scriptCode(Script family);

// Code points that draw nothing of their own (joiners, direction marks, variation selectors).
bool drawsNoGlyph(char32_t c);

struct Run {
    size_t begin = 0, end = 0;  // logical positions in the paragraph
    bool rtl = false;
    bool operator==(const Run&) const = default;
};

// One paragraph after the bidirectional algorithm: its direction (from the first strong letter,
// left to right when there is none) and the embedding level of every character.
class BidiParagraph {
public:
    explicit BidiParagraph(std::u32string_view paragraph);

    bool rtl() const { return rtl_; }
    // Even is left to right, odd right to left.
    const std::vector<uint8_t>& levels() const { return levels_; }
    // The runs of the line [begin, end) in visual order, left to right. Blanks at the end of the
    // line take the paragraph's direction.
    std::vector<Run> visualRuns(size_t begin, size_t end) const;

private:
    bool rtl_ = false;
    std::vector<uint8_t> levels_;
    std::vector<uint32_t> types_;  // bidirectional classes, as the library gives them
};

// The script each character is shaped as: letters keep their own; digits, punctuation, blanks and
// marks take that of the letters beside them at the same embedding level, else the fallback.
std::vector<ScriptCode> shapingScripts(std::u32string_view paragraph, const std::vector<uint8_t>& levels,
                                       Script fallback);

// A piece of a paragraph between two break opportunities; inkEnd leaves out its trailing blanks.
struct Segment {
    size_t begin = 0, inkEnd = 0, end = 0;
    bool operator==(const Segment&) const = default;
};

// The line-break opportunities of Unicode's line breaking rules, except that Korean words are kept
// whole (they break at blanks, as Korean is set), and so are words joined by a hyphen: a label
// cut after "mantenham-" or "U-" reads worse than one set a little smaller.
std::vector<Segment> breakSegments(std::u32string_view paragraph);

// Positions where a user-perceived character begins, 0 and the paragraph's end included: a word
// too wide for its box is broken only there.
std::vector<size_t> clusterBoundaries(std::u32string_view paragraph);

// Splits a text into paragraphs at line feeds ("\r\n" counts as one).
std::vector<std::u32string> paragraphs(std::u32string_view text);

}  // namespace platform::sdl
