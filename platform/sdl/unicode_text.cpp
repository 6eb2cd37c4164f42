#include "platform/sdl/unicode_text.hpp"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool isArabicLetter(char32_t c) {
    return in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x0870, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
           in(c, 0xFE70, 0xFEFF);
}

bool isHangul(char32_t c) {
    return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7AF) ||
           in(c, 0xD7B0, 0xD7FF);
}

bool isHan(char32_t c) {
    return in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0x20000, 0x2FFFF) || in(c, 0xF900, 0xFAFF) ||
           in(c, 0x3040, 0x30FF);  // kana breaks like Han
}

// Punctuation of Chinese text that must not start a line, and that must not end one.
bool isClosingPunct(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF01: case 0xFF1F:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x3009: case 0x201D: case 0x2019:
        case 0xFF3D: case 0xFF5D: case ')': case ']': case '}': case ',': case '.': case ';': case ':': case '!':
        case '?': case 0x2026: case 0x30FC:
            return true;
        default:
            return false;
    }
}

bool isOpeningPunct(char32_t c) {
    switch (c) {
        case 0xFF08: case 0x300C: case 0x300E: case 0x3010: case 0x300A: case 0x3008: case 0x201C: case 0x2018:
        case 0xFF3B: case 0xFF5B: case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

enum class Bidi { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

// The bidirectional class of a character, for the scripts this app shows.
Bidi bidiClass(char32_t c) {
    if (in(c, '0', '9')) return Bidi::EN;
    if (in(c, 'A', 'Z') || in(c, 'a', 'z')) return Bidi::L;
    if (c == '+' || c == '-') return Bidi::ES;
    if (c == '#' || c == '$' || c == '%' || in(c, 0xA2, 0xA5) || c == 0xB0 || in(c, 0x20A0, 0x20CF)) return Bidi::ET;
    if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0xA0) return Bidi::CS;
    if (isBlank(c)) return Bidi::WS;
    if (c < 0x80) return Bidi::ON;
    if (isMark(c)) return Bidi::NSM;
    if (in(c, 0x0660, 0x0669) || c == 0x066B || c == 0x066C) return Bidi::AN;
    if (in(c, 0x06F0, 0x06F9)) return Bidi::EN;
    if (c == 0x060C) return Bidi::CS;
    if (in(c, 0x0590, 0x05FF) || in(c, 0x07C0, 0x085F) || in(c, 0xFB1D, 0xFB4F)) return Bidi::R;
    if (isArabicLetter(c)) return Bidi::AL;
    if (in(c, 0xA1, 0xBF)) return (c == 0xAA || c == 0xB5 || c == 0xBA) ? Bidi::L : Bidi::ON;
    if (c == 0xD7 || c == 0xF7) return Bidi::ON;
    if (in(c, 0x2010, 0x2BFF) || in(c, 0x3000, 0x303F) || in(c, 0xFF01, 0xFF0F) || in(c, 0xFF1A, 0xFF20) ||
        in(c, 0xFE30, 0xFE4F))
        return Bidi::ON;
    if (in(c, 0xFF10, 0xFF19)) return Bidi::EN;
    return Bidi::L;
}

bool isStrong(Bidi t) { return t == Bidi::L || t == Bidi::R || t == Bidi::AL; }

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                ok = false;
                break;
            }
            auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 0x2) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kLeast[extra] || c > 0x10FFFF || in(c, 0xD800, 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

Script scriptOf(std::u32string_view text) {
    bool hangul = false, han = false;
    for (char32_t c : text) {
        if (isArabicLetter(c)) return Script::arabic;
        hangul = hangul || isHangul(c);
        han = han || isHan(c) || in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFFEF);
    }
    return hangul ? Script::korean : han ? Script::chinese : Script::latin;
}

const char* scriptTag(Script script) {
    switch (script) {
        case Script::arabic: return "Arab";
        case Script::chinese: return "Hani";
        case Script::korean: return "Hang";
        case Script::latin: break;
    }
    return "Latn";
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || in(c, 0x2000, 0x200A) || c == 0x3000 || c == 0x205F; }

bool isMark(char32_t c) {
    return in(c, 0x0300, 0x036F) || in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || c == 0x0670 ||
           in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) || c == 0x06E7 || c == 0x06E8 || in(c, 0x06EA, 0x06ED) ||
           in(c, 0x08D3, 0x08FF) || c == 0x200C || c == 0x200D || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) ||
           in(c, 0x1AB0, 0x1AFF) || in(c, 0x20D0, 0x20FF) || in(c, 0x302A, 0x302F) || in(c, 0x3099, 0x309A);
}

int paragraphLevel(std::u32string_view paragraph) {
    for (char32_t c : paragraph) {
        Bidi t = bidiClass(c);
        if (t == Bidi::L) return 0;
        if (t == Bidi::R || t == Bidi::AL) return 1;
    }
    return 0;
}

std::vector<uint8_t> bidiLevels(std::u32string_view paragraph, int baseLevel) {
    const size_t n = paragraph.size();
    const Bidi sos = baseLevel % 2 ? Bidi::R : Bidi::L;
    std::vector<Bidi> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = bidiClass(paragraph[i]);

    // W1: a mark takes the class of what it follows.
    for (size_t i = 0; i < n; ++i)
        if (t[i] == Bidi::NSM) t[i] = i == 0 ? sos : t[i - 1];
    // W2, W3: numbers after Arabic letters are Arabic numbers; Arabic letters are right to left.
    Bidi lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
        if (isStrong(t[i])) lastStrong = t[i];
        else if (t[i] == Bidi::EN && lastStrong == Bidi::AL) t[i] = Bidi::AN;
    }
    for (Bidi& x : t)
        if (x == Bidi::AL) x = Bidi::R;
    // W4: one separator between two numbers of a kind joins them.
    for (size_t i = 1; i + 1 < n; ++i) {
        if (t[i - 1] == Bidi::EN && t[i + 1] == Bidi::EN && (t[i] == Bidi::ES || t[i] == Bidi::CS)) t[i] = Bidi::EN;
        else if (t[i - 1] == Bidi::AN && t[i + 1] == Bidi::AN && t[i] == Bidi::CS) t[i] = Bidi::AN;
    }
    // W5: terminators next to a number belong to it.
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != Bidi::ET) continue;
        size_t j = i;
        while (j < n && t[j] == Bidi::ET) ++j;
        bool byNumber = (i > 0 && t[i - 1] == Bidi::EN) || (j < n && t[j] == Bidi::EN);
        if (byNumber)
            for (size_t k = i; k < j; ++k) t[k] = Bidi::EN;
        i = j - 1;
    }
    // W6: the separators left are neutral.
    for (Bidi& x : t)
        if (x == Bidi::ES || x == Bidi::ET || x == Bidi::CS) x = Bidi::ON;
    // W7: numbers in left-to-right context are left to right.
    lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == Bidi::L || t[i] == Bidi::R) lastStrong = t[i];
        else if (t[i] == Bidi::EN && lastStrong == Bidi::L) t[i] = Bidi::L;
    }
    // N1, N2: neutrals between the same direction take it (numbers count as right to left); others the paragraph's.
    auto direction = [](Bidi x) { return x == Bidi::L ? Bidi::L : Bidi::R; };
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != Bidi::WS && t[i] != Bidi::ON) continue;
        size_t j = i;
        while (j < n && (t[j] == Bidi::WS || t[j] == Bidi::ON)) ++j;
        Bidi before = i == 0 ? sos : direction(t[i - 1]);
        Bidi after = j == n ? sos : direction(t[j]);
        Bidi resolved = before == after ? before : sos;
        for (size_t k = i; k < j; ++k) t[k] = resolved;
        i = j - 1;
    }
    // I1, I2.
    std::vector<uint8_t> levels(n, static_cast<uint8_t>(baseLevel));
    for (size_t i = 0; i < n; ++i) {
        if (baseLevel % 2 == 0) {
            if (t[i] == Bidi::R) levels[i] = static_cast<uint8_t>(baseLevel + 1);
            else if (t[i] == Bidi::AN || t[i] == Bidi::EN) levels[i] = static_cast<uint8_t>(baseLevel + 2);
        } else if (t[i] == Bidi::L || t[i] == Bidi::EN || t[i] == Bidi::AN) {
            levels[i] = static_cast<uint8_t>(baseLevel + 1);
        }
    }
    return levels;
}

std::vector<Run> visualRuns(const std::vector<uint8_t>& levels, std::u32string_view paragraph, int baseLevel,
                            size_t begin, size_t end) {
    std::vector<Run> runs;
    end = std::min(end, levels.size());
    if (begin >= end) return runs;
    std::vector<uint8_t> lv(levels.begin() + static_cast<std::ptrdiff_t>(begin),
                            levels.begin() + static_cast<std::ptrdiff_t>(end));
    // L1: trailing blanks take the paragraph level.
    for (size_t i = lv.size(); i > 0 && isBlank(paragraph[begin + i - 1]); --i) lv[i - 1] = static_cast<uint8_t>(baseLevel);

    // L2: from the highest level down to the lowest odd one, reverse every sequence at that level or above.
    std::vector<size_t> order(lv.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    uint8_t highest = *std::max_element(lv.begin(), lv.end());
    uint8_t lowestOdd = 255;
    for (uint8_t l : lv)
        if (l % 2) lowestOdd = std::min(lowestOdd, l);
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (lv[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && lv[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j < order.size() && lv[order[j]] == lv[order[i]]) ++j;
        size_t lo = std::min(order[i], order[j - 1]), hi = std::max(order[i], order[j - 1]);
        runs.push_back({begin + lo, begin + hi + 1, lv[order[i]] % 2 == 1});
        i = j;
    }
    return runs;
}

std::vector<Segment> breakSegments(std::u32string_view p) {
    std::vector<Segment> out;
    const size_t n = p.size();
    size_t start = 0;
    auto close = [&](size_t at) {
        size_t ink = at;
        while (ink > start && isBlank(p[ink - 1])) --ink;
        out.push_back({start, ink, at});
        start = at;
    };
    for (size_t i = 1; i < n; ++i) {
        char32_t prev = p[i - 1], c = p[i];
        if (isMark(c) || isBlank(c)) continue;
        bool breakHere = isBlank(prev) ||
                         (isHan(prev) && !isClosingPunct(c)) ||
                         (isHan(c) && !isOpeningPunct(prev) && !isClosingPunct(c)) ||
                         (isClosingPunct(prev) && (in(prev, 0x3000, 0x303F) || in(prev, 0xFF00, 0xFFEF)));
        if (breakHere) close(i);
    }
    if (start < n || n == 0) close(n);
    return out;
}

std::vector<std::u32string> paragraphs(std::u32string_view text) {
    std::vector<std::u32string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back().push_back(text[i]);
        }
    }
    return out;
}

}  // namespace platform::sdl
