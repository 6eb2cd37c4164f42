#include "platform/sdl/text_layout.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::sdl {

namespace {

// Faces tried, in this order, for a letter the face of its run lacks.
constexpr Face kFallbacks[] = {Face::latin, Face::chinese, Face::arabic, Face::korean};

struct Paragraph {
    std::u32string text;
    BidiParagraph bidi;
    std::vector<Segment> segments;
    std::vector<ScriptCode> scripts;  // per character, as shaped
    std::vector<Face> faces;          // per character
    std::vector<bool> clusterStart;   // per position, the end included

    explicit Paragraph(std::u32string t) : text(std::move(t)), bidi(text) {}
    int level(size_t i) const { return bidi.levels()[i]; }
    // The end of the user-perceived character that begins at i, at most limit.
    size_t clusterEnd(size_t i, size_t limit) const {
        size_t j = i + 1;
        while (j < limit && !clusterStart[j]) ++j;
        return j;
    }
    // Characters [i, j) are shaped as one piece: one direction, one face, one script.
    bool samePiece(size_t i, size_t j) const {
        return level(i) % 2 == level(j) % 2 && faces[i] == faces[j] && scripts[i] == scripts[j];
    }
};

struct LineRange {
    size_t paragraph = 0, begin = 0, inkEnd = 0;
    int width = 0;
};

// Sets the font up for one piece, as measured and as drawn alike, and returns it, or null.
TTF_Font* prepare(FontLibrary& fonts, Face face, int px, bool rtl, const std::string& script) {
    TTF_Font* font = fonts.font(face, px);
    if (!font) return nullptr;
    if (fonts.shaping()) {
        TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script.c_str());
    }
    return font;
}

class Shaper {
public:
    Shaper(FontLibrary& fonts, Face primary) : fonts_(fonts), primary_(primary) {}

    // Each run of one script and one level is drawn from the face for its script; Latin
    // letters, digits and signs from the text's own face when it has them all (CJK fonts
    // carry Latin). A character that face lacks takes the first face that has it.
    std::vector<Face> facesOf(const Paragraph& p) {
        const std::u32string& t = p.text;
        std::vector<Face> out(t.size(), primary_);
        for (size_t b = 0; b < t.size();) {
            size_t e = b + 1;
            while (e < t.size() && p.scripts[e] == p.scripts[b] && p.level(e) == p.level(b)) ++e;
            Face face = runFace(p.scripts[b], std::u32string_view(t).substr(b, e - b));
            for (size_t i = b; i < e;) {
                size_t j = p.clusterEnd(i, e);
                std::u32string_view cluster = std::u32string_view(t).substr(i, j - i);
                Face chosen = face;
                if (!hasAll(face, cluster))
                    for (Face f : kFallbacks)
                        if (f != face && hasAll(f, cluster)) {
                            chosen = f;
                            break;
                        }
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(j),
                          chosen);
                i = j;
            }
            b = e;
        }
        return out;
    }

    int pieceWidth(Face face, int px, bool rtl, const std::string& script, std::u32string_view piece) {
        TTF_Font* font = prepare(fonts_, face, px, rtl, script);
        if (!font || piece.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, encodeUtf8(piece).c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Width of [b, e): its pieces measured apart and added.
    int width(const Paragraph& p, int px, size_t b, size_t e) {
        int total = 0;
        for (size_t i = b; i < e;) {
            size_t j = i + 1;
            while (j < e && p.samePiece(i, j)) ++j;
            total += pieceWidth(p.faces[i], px, p.level(i) % 2 == 1, scriptTag(p.scripts[i]),
                                std::u32string_view(p.text).substr(i, j - i));
            i = j;
        }
        return total;
    }

private:
    bool hasAll(Face face, std::u32string_view chars) {
        for (char32_t c : chars)
            if (!drawsNoGlyph(c) && !fonts_.provides(face, c)) return false;
        return true;
    }

    Face runFace(ScriptCode script, std::u32string_view run) {
        switch (familyOf(script)) {
            case Script::arabic: return Face::arabic;
            case Script::korean: return Face::korean;
            case Script::chinese: return primary_ == Face::korean ? Face::korean : Face::chinese;
            case Script::latin: break;
        }
        return hasAll(primary_, run) ? primary_ : Face::latin;
    }

    FontLibrary& fonts_;
    Face primary_;
};

// Line spacing of a font at a size. Some faces (Noto Sans Arabic) ask for more than two
// ems to leave room for marks stacked on marks; lines of ordinary text keep closer.
struct LineMetrics {
    int skip = 0, height = 0, ascent = 0;
};
constexpr double kMostLineHeight = 1.6;  // ems

LineMetrics lineMetrics(TTF_Font* font, int size) {
    LineMetrics m{TTF_FontLineSkip(font), TTF_FontHeight(font), TTF_FontAscent(font)};
    int most = static_cast<int>(std::lround(kMostLineHeight * size));
    if (m.height > most && m.height > 0) {
        m.ascent = static_cast<int>(std::lround(static_cast<double>(m.ascent) * most / m.height));
        m.height = most;
    }
    m.skip = std::min(m.skip, most);
    return m;
}

struct Wrapped {
    std::vector<LineRange> lines;
    bool fits = true;
};

// Breaks a segment that is wider than the box between user-perceived characters.
std::vector<Segment> splitSegment(Shaper& shaper, const Paragraph& p, int px, const Segment& s, int boxW) {
    std::vector<Segment> out;
    size_t start = s.begin;
    while (start < s.inkEnd) {
        size_t cut = p.clusterEnd(start, s.inkEnd);
        for (size_t next = cut; next < s.inkEnd;) {
            size_t after = p.clusterEnd(next, s.inkEnd);
            if (shaper.width(p, px, start, after) > boxW) break;
            cut = after;
            next = after;
        }
        out.push_back({start, cut, cut});
        start = cut;
    }
    if (!out.empty()) out.back().end = s.end;
    return out;
}

struct Measured {
    Segment segment;
    int ink = 0, all = 0;  // width without and with the trailing blanks
};
using Metrics = std::vector<std::vector<Measured>>;  // per paragraph

// Every segment's exact width at px; splitWords breaks a segment wider than the box between letters.
Metrics measure(Shaper& shaper, const std::vector<Paragraph>& paragraphs, int px, int boxW, bool splitWords) {
    Metrics out;
    for (const Paragraph& p : paragraphs) {
        std::vector<Measured>& segments = out.emplace_back();
        auto add = [&](const Segment& s, int ink) {
            int all = s.end > s.inkEnd ? ink + shaper.width(p, px, s.inkEnd, s.end) : ink;
            segments.push_back({s, ink, all});
        };
        for (const Segment& s : p.segments) {
            int ink = shaper.width(p, px, s.begin, s.inkEnd);
            if (ink > boxW && splitWords) {
                for (const Segment& piece : splitSegment(shaper, p, px, s, boxW))
                    add(piece, shaper.width(p, px, piece.begin, piece.inkEnd));
            } else {
                add(s, ink);
            }
        }
    }
    return out;
}

// Greedy lines over the measured segments, their widths scaled by factor (1: as measured).
Wrapped breakLines(const Metrics& metrics, double factor, int boxW, int boxH, double lineSkip, double fontHeight) {
    Wrapped w;
    auto scaled = [&](int v) { return static_cast<int>(std::ceil(v * factor)); };
    for (size_t pi = 0; pi < metrics.size(); ++pi) {
        LineRange line{pi, 0, 0, 0};
        int full = 0;  // width of the line so far, blanks included
        bool empty = true;
        for (const Measured& m : metrics[pi]) {
            int ink = scaled(m.ink);
            if (!empty && full + ink > boxW) {
                w.lines.push_back(line);
                line = {pi, m.segment.begin, m.segment.begin, 0};
                full = 0;
            }
            if (empty) line.begin = m.segment.begin;
            empty = false;
            line.inkEnd = m.segment.inkEnd;
            line.width = full + ink;
            full += scaled(m.all);
        }
        w.lines.push_back(line);
    }
    double height = w.lines.empty() ? 0 : static_cast<double>(w.lines.size() - 1) * lineSkip + fontHeight;
    w.fits = height <= boxH;
    for (const LineRange& l : w.lines) w.fits = w.fits && l.width <= boxW;
    return w;
}

}  // namespace

int lineOffset(TextAlign align, bool rtl, int boxW, int lineW) {
    const int room = boxW - lineW;
    if (room < 0) return rtl ? room : 0;  // the line's start stays in view
    switch (align) {
        case TextAlign::start: return rtl ? room : 0;
        case TextAlign::center: return room / 2;
        case TextAlign::end: return rtl ? 0 : room;
    }
    return 0;
}

TextBlock layoutText(FontLibrary& fonts, std::string_view text, int px, int minPx, int boxW, int boxH) {
    TextBlock empty;
    std::u32string all = decodeUtf8(text);
    const Script primaryScript = scriptOf(all);
    empty.face = faceFor(primaryScript);
    empty.px = px;
    minPx = std::max(1, std::min(minPx, px));
    if (all.empty() || boxW <= 0 || boxH <= 0) return empty;
    Shaper shaper(fonts, empty.face);
    std::vector<Paragraph> paras;
    for (std::u32string& t : paragraphs(all)) {
        Paragraph p(std::move(t));
        p.segments = breakSegments(p.text);
        p.scripts = shapingScripts(p.text, p.bidi.levels(), primaryScript);
        p.clusterStart.assign(p.text.size() + 1, false);
        for (size_t at : clusterBoundaries(p.text)) p.clusterStart[at] = true;
        p.faces = shaper.facesOf(p);
        paras.push_back(std::move(p));
    }

    // The lines at one size with their pieces in visual order. Whether it fits is judged on
    // the lines as drawn: a line shaped whole can be a little wider than its words apart.
    auto lay = [&](int size, const Metrics& metrics) -> std::optional<TextBlock> {
        TTF_Font* font = fonts.font(empty.face, size);
        if (!font) return std::nullopt;
        TextBlock block = empty;
        block.px = size;
        LineMetrics lm = lineMetrics(font, size);
        block.lineSkip = lm.skip;
        block.ascent = lm.ascent;
        Wrapped wrapped = breakLines(metrics, 1, boxW, boxH, lm.skip, lm.height);
        block.height = static_cast<int>(wrapped.lines.size() - 1) * lm.skip + lm.height;
        block.fits = block.height <= boxH;
        for (const LineRange& range : wrapped.lines) {
            const Paragraph& p = paras[range.paragraph];
            TextLine line;
            line.rtl = p.bidi.rtl();
            line.paragraph = range.paragraph;
            line.begin = range.begin;
            line.end = range.inkEnd;
            int x = 0;
            for (const Run& run : p.bidi.visualRuns(range.begin, range.inkEnd)) {
                std::vector<TextPiece> pieces;
                for (size_t i = run.begin; i < run.end;) {
                    size_t j = i + 1;
                    while (j < run.end && p.faces[j] == p.faces[i] && p.scripts[j] == p.scripts[i]) ++j;
                    std::u32string_view piece = std::u32string_view(p.text).substr(i, j - i);
                    std::string script = scriptTag(p.scripts[i]);
                    int w = shaper.pieceWidth(p.faces[i], size, run.rtl, script, piece);
                    pieces.push_back({encodeUtf8(piece), p.faces[i], run.rtl, std::move(script), 0, w});
                    i = j;
                }
                if (run.rtl) std::reverse(pieces.begin(), pieces.end());
                for (TextPiece& piece : pieces) {
                    piece.x = x;
                    x += piece.width;
                    line.pieces.push_back(std::move(piece));
                }
            }
            line.width = x;
            block.fits = block.fits && x <= boxW;
            block.lines.push_back(std::move(line));
        }
        return block;
    };

    TTF_Font* baseFont = fonts.font(empty.face, px);
    if (!baseFont) {
        empty.fits = false;
        return empty;
    }
    Metrics base = measure(shaper, paras, px, boxW, false);
    if (std::optional<TextBlock> b = lay(px, base); b && b->fits) return *b;

    // Widths grow with the size almost in proportion: find the largest size that fits by the
    // widths at px, then lay it out exactly, a pixel smaller where rounding misjudged.
    LineMetrics baseLines = lineMetrics(baseFont, px);
    int lo = minPx, hi = px - 1, best = -1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        double f = static_cast<double>(mid) / px;
        if (breakLines(base, f, boxW, boxH, baseLines.skip * f, baseLines.height * f).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    for (int size = best, tries = 0; size >= minPx && tries < 8; --size, ++tries)
        if (std::optional<TextBlock> b = lay(size, measure(shaper, paras, size, boxW, false)); b && b->fits) return *b;
    // Nothing fits whole: the least size, with words broken between letters.
    if (std::optional<TextBlock> b = lay(minPx, measure(shaper, paras, minPx, boxW, true))) return *b;
    empty.fits = false;
    return empty;
}

SDL_Surface* renderText(FontLibrary& fonts, const TextBlock& block, int boxW, int boxH, TextAlign align) {
    if (boxW <= 0 || boxH <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // White with no cover: blending white glyphs onto it keeps their edges white.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    int top = block.height <= boxH ? (boxH - block.height) / 2 : 0;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        int x0 = lineOffset(align, line.rtl, boxW, line.width);
        int y0 = top + static_cast<int>(i) * block.lineSkip;
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = prepare(fonts, piece.face, block.px, piece.rtl, piece.script);
            if (!font || piece.utf8.empty()) continue;
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), white);
            if (!glyphs) continue;
            SDL_Rect at{x0 + piece.x, y0 + block.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, surface, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return surface;
}

}  // namespace platform::sdl
