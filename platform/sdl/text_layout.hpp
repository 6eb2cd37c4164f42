// Lays a text out in its box and draws it: wrapped at break opportunities,
// shrunk until it fits, each line split into runs of one direction, script and
// face in visual order for the shaper. Nothing is cut off silently: a text that
// does not fit even at the least size says so in its block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/object.hpp"
#include "platform/sdl/font_library.hpp"

struct SDL_Surface;

namespace platform::sdl {

struct TextPiece {
    std::string utf8;  // in logical order; the shaper lays it out in its direction
    Face face = Face::latin;
    bool rtl = false;
    std::string script;  // its four-letter tag for the shaper
    int x = 0;  // from the line's left edge
    int width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;  // in visual order, left to right
    int width = 0;
    bool rtl = false;  // the paragraph's direction
    // Its characters: [begin, end) of paragraph number `paragraph`, trailing blanks left out.
    size_t paragraph = 0, begin = 0, end = 0;
};

struct TextBlock {
    int px = 0;  // the size used, in pixels per em
    Face face = Face::latin;
    std::vector<TextLine> lines;
    int lineSkip = 0;
    int ascent = 0;
    int height = 0;  // of all lines
    bool fits = true;
};

// The largest size from px down to minPx at which the text fits a box of
// boxW x boxH pixels; at minPx a word wider than the box is broken between letters.
TextBlock layoutText(FontLibrary& fonts, std::string_view text, int px, int minPx, int boxW, int boxH);

// Where a line starts in its box. Centred is centred in every direction; the
// start is the right edge for a right-to-left line, the end its left edge. A
// line wider than its box keeps its start in view.
int lineOffset(TextAlign align, bool rtl, int boxW, int lineW);

// The block in white on a transparent surface of the box's size, centred
// vertically (a block taller than the box starts at its top). Null when no font could draw it.
SDL_Surface* renderText(FontLibrary& fonts, const TextBlock& block, int boxW, int boxH, TextAlign align);

}  // namespace platform::sdl
