/*
 * Turns UTF-8 into code points and works out where they break, which way they run and which script
 * they are shaped as. Positions handed out, be they segments, clusters or runs, are code point
 * indexes into one paragraph, so results from ICU and FriBidi can be combined. BidiParagraph
 * resolves levels once for the whole paragraph; visualRuns then reorders any line of it, and
 * shapingScripts reads those same levels to keep scripts from spreading across a change of level.
 */
#include "platform/sdl/unicode_text.hpp"

#include <fribidi.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>

namespace platform::sdl {

namespace {

// types_ holds uint32_t so that the header needs no FriBidi; the casts of its data to
// FriBidiCharType rely on equal sizes.
static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t));

// The paragraph in UTF-16 for ICU, with the code point index of every UTF-16 position.
struct Utf16 {
    icu::UnicodeString text;
    // A code point above U+FFFF takes two units: for U+0061, U+1F600, U+0062 this is 0, 1, 1, 2,
    // 3.
    std::vector<size_t> index;  // one per UTF-16 unit, and one for the end
};

Utf16 utf16(std::u32string_view p) {
    Utf16 out;
    out.index.reserve(p.size() + 1);
    for (size_t i = 0; i < p.size(); ++i) {
        out.text.append(static_cast<UChar32>(p[i]));
        for (int k = 0; k < U16_LENGTH(p[i]); ++k) out.index.push_back(i);
    }
    out.index.push_back(p.size());
    return out;
}

// The boundaries an ICU break iterator finds, as code point positions; 0 and the end included.
std::vector<size_t> boundaries(icu::BreakIterator* it, std::u32string_view p) {
    std::vector<size_t> out{0};
    // Without an iterator the paragraph is one unbroken piece, so callers still get a start and an
    // end.
    if (!it) {
        out.push_back(p.size());
        return out;
    }
    // The iterator reads this string in place, so it must live until the loop below is done.
    Utf16 u = utf16(p);
    it->setText(u.text);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        if (b > 0 && static_cast<size_t>(b) < u.index.size()) out.push_back(u.index[static_cast<size_t>(b)]);
    if (out.back() != p.size()) out.push_back(p.size());
    return out;
}

// Iterators are costly to make and cheap to reuse; drawing runs on one thread, tests on several.
template <icu::BreakIterator* (*create)(const icu::Locale&, UErrorCode&)>
icu::BreakIterator* reused() {
    // There is one iterator per thread for each create function, and setText replaces its text, so
    // one walk must end before the next begins. A failed creation is kept as null, which
    // boundaries handles.
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(create(icu::Locale::getRoot(), error));
        return U_SUCCESS(error) ? std::move(made) : nullptr;
    }();
    return it.get();
}

icu::BreakIterator* lineBreaks() { return reused<&icu::BreakIterator::createLineInstance>(); }
icu::BreakIterator* clusterBreaks() { return reused<&icu::BreakIterator::createCharacterInstance>(); }

UScriptCode scriptOfChar(char32_t c) {
    UErrorCode error = U_ZERO_ERROR;
    UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &error);
    // On failure the character counts as shared, so it takes its neighbours' script instead of
    // starting one of its own.
    return U_SUCCESS(error) ? s : USCRIPT_COMMON;
}

// Digits, punctuation, blanks and marks: they belong to the letters around them.
bool sharedByScripts(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN; }

bool isBlank(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

// A letter, digit or mark: what a word is made of.
bool isWordPart(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK)) != 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // ICU's macros index with int32_t, so anything past INT32_MAX bytes is not decoded.
    const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // The macro advances i itself, by at least one byte even on malformed input, which is why
        // the loop has no increment.
        U8_NEXT_OR_FFFD(bytes, i, length, c);
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        uint8_t buffer[U8_MAX_LENGTH];
        int32_t n = 0;
        bool bad = false;
        U8_APPEND(buffer, n, U8_MAX_LENGTH, static_cast<UChar32>(c), bad);
        // Surrogates and values above 0x10FFFF have no UTF-8 form; they are written as U+FFFD, so
        // 0xD800 becomes the bytes EF BF BD.
        if (bad) {
            n = 0;
            U8_APPEND_UNSAFE(buffer, n, 0xFFFD);
        }
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
    }
    return out;
}

Script familyOf(ScriptCode script) {
    switch (script) {
        case USCRIPT_ARABIC: return Script::arabic;
        case USCRIPT_HANGUL: return Script::korean;
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA:
        case USCRIPT_BOPOMOFO:
            // Kana and Bopomofo share the family used for Han; scripts without a case here fall to
            // latin.
            return Script::chinese;
        default: return Script::latin;
    }
}

ScriptCode scriptCode(Script family) {
    switch (family) {
        case Script::arabic: return USCRIPT_ARABIC;
        case Script::chinese: return USCRIPT_HAN;
        case Script::korean: return USCRIPT_HANGUL;
        case Script::latin: break;
    }
    return USCRIPT_LATIN;
}

std::string scriptTag(ScriptCode script) {
    const char* tag = uscript_getShortName(static_cast<UScriptCode>(script));
    return tag && *tag ? tag : "Zyyy";
}

Script scriptOf(std::u32string_view text) {
    bool hangul = false, han = false;
    for (char32_t c : text) {
        UScriptCode s = scriptOfChar(c);
        Script family = familyOf(s);
        // Arabic outranks the others and can end the scan, while Hangul and Han are only noted
        // because a later letter may still outrank them.
        if (family == Script::arabic) return Script::arabic;
        hangul = hangul || family == Script::korean;
        int width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
        // Width is asked only of common characters: the ideographic full stop U+3002 belongs to no
        // one script, yet its wide form makes a text without Hangul or Arabic chinese.
        han = han || family == Script::chinese ||
              (s == USCRIPT_COMMON && (width == U_EA_WIDE || width == U_EA_FULLWIDTH));
    }
    return hangul ? Script::korean : han ? Script::chinese : Script::latin;
}

bool drawsNoGlyph(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

BidiParagraph::BidiParagraph(std::u32string_view paragraph) {
    // FriBidi counts in int. For a longer paragraph levels_ is shorter than the text, so
    // visualRuns and shapingScripts clamp to its size.
    const size_t n = std::min<size_t>(paragraph.size(), INT_MAX);
    levels_.assign(n, 0);
    types_.assign(n, 0);
    if (n == 0) return;
    std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.begin() + static_cast<std::ptrdiff_t>(n));
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    const auto len = static_cast<FriBidiStrIndex>(n);
    fribidi_get_bidi_types(chars.data(), len, types);
    std::vector<FriBidiBracketType> brackets(n);
    fribidi_get_bracket_types(chars.data(), len, types, brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_WLTR;  // the first strong letter decides; none: left to right
    std::vector<FriBidiLevel> levels(n, 0);
    // On failure the levels stay 0 and rtl_ false, so the paragraph is treated as plain left to
    // right. On success direction has been overwritten with the resolved one.
    if (fribidi_get_par_embedding_levels_ex(types, brackets.data(), len, &direction, levels.data()) == 0) return;
    rtl_ = direction == FRIBIDI_PAR_RTL;
    for (size_t i = 0; i < n; ++i) levels_[i] = static_cast<uint8_t>(levels[i]);
}

std::vector<Run> BidiParagraph::visualRuns(size_t begin, size_t end) const {
    std::vector<Run> runs;
    end = std::min(end, levels_.size());
    if (begin >= end) return runs;
    // A copy, because the reordering resets the levels of the line's trailing blanks, and that
    // holds for this line only. The arrays span the whole paragraph since the call addresses them
    // from begin.
    std::vector<FriBidiLevel> levels(levels_.begin(), levels_.end());
    std::vector<FriBidiStrIndex> order(levels_.size());
    std::iota(order.begin(), order.end(), 0);
    // Marks stay after their letters in logical order: the shaper is handed logical runs.
    if (fribidi_reorder_line(0, reinterpret_cast<const FriBidiCharType*>(types_.data()),
                             static_cast<FriBidiStrIndex>(end - begin), static_cast<FriBidiStrIndex>(begin),
                             rtl_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR, levels.data(), nullptr, order.data()) == 0)
        return {{begin, end, rtl_}};
    // order[visual] is the logical position; a run is a stretch of one level in logical sequence.
    for (size_t v = begin; v < end;) {
        // For two Latin letters followed by three Hebrew ones, the levels are 0 0 1 1 1 and the
        // order is 0 1 4 3 2. The first run is [0, 2); the second starts at 4 and steps down to 2,
        // giving [2, 5) right to left.
        const auto first = static_cast<size_t>(order[v]);
        const FriBidiLevel level = levels[first];
        const bool rtl = level % 2 == 1;
        size_t w = v + 1;
        while (w < end && levels[static_cast<size_t>(order[w])] == level &&
               static_cast<size_t>(order[w]) == (rtl ? static_cast<size_t>(order[w - 1]) - 1
                                                     : static_cast<size_t>(order[w - 1]) + 1))
            ++w;
        const auto last = static_cast<size_t>(order[w - 1]);
        runs.push_back({std::min(first, last), std::max(first, last) + 1, rtl});
        v = w;
    }
    return runs;
}

std::vector<ScriptCode> shapingScripts(std::u32string_view p, const std::vector<uint8_t>& levels, Script fallback) {
    const size_t n = std::min(p.size(), levels.size());
    std::vector<ScriptCode> out(n, USCRIPT_COMMON);
    for (size_t i = 0; i < n; ++i) out[i] = scriptOfChar(p[i]);
    // Within each stretch of one level: shared characters take the script before them, else the one after.
    for (size_t b = 0; b < n;) {
        size_t e = b + 1;
        while (e < n && levels[e] == levels[b]) ++e;
        // Common doubles as the mark for undecided: shared characters ahead of the stretch's first
        // letter are set to it here, inherited and unknown ones too, and the backward pass fills
        // them in.
        ScriptCode last = USCRIPT_COMMON;
        for (size_t i = b; i < e; ++i) {
            if (sharedByScripts(static_cast<UScriptCode>(out[i]))) out[i] = last;
            else last = out[i];
        }
        // A stretch with no letters takes the fallback throughout, as do digits in Arabic text,
        // whose level differs from that of the letters around them.
        ScriptCode next = scriptCode(fallback);
        for (size_t i = e; i > b; --i) {
            if (out[i - 1] == USCRIPT_COMMON) out[i - 1] = next;
            else next = out[i - 1];
        }
        b = e;
    }
    return out;
}

std::vector<Segment> breakSegments(std::u32string_view p) {
    std::vector<Segment> out;
    // An empty paragraph still yields one empty segment, so the result is never empty.
    if (p.empty()) return {{0, 0, 0}};
    std::vector<size_t> at = boundaries(lineBreaks(), p);
    size_t start = 0;
    for (size_t k = 1; k < at.size(); ++k) {
        size_t b = at[k];
        // The paragraph's end is not tested, so the last segment is not dropped. A skipped break
        // leaves start alone, and the segment grows to the next one.
        if (b < p.size()) {
            char32_t before = p[b - 1], after = p[b];
            bool insideKoreanWord = isWordPart(before) && isWordPart(after) &&
                                    (scriptOfChar(before) == USCRIPT_HANGUL || scriptOfChar(after) == USCRIPT_HANGUL);
            // The hyphen needs a word part on both sides: "U-Bahn" stays whole, while a break
            // after a leading hyphen is kept.
            bool insideHyphenatedWord = b >= 2 && (before == U'-' || before == 0x2010) && isWordPart(p[b - 2]) &&
                                        isWordPart(after);
            if (insideKoreanWord || insideHyphenatedWord) continue;
        }
        // "ab cd" gives {0, 2, 3} and {3, 5, 5}. In a segment of blanks only, ink stops at start,
        // leaving no ink.
        size_t ink = b;
        while (ink > start && isBlank(p[ink - 1])) --ink;
        out.push_back({start, ink, b});
        start = b;
    }
    return out;
}

std::vector<size_t> clusterBoundaries(std::u32string_view p) { return boundaries(clusterBreaks(), p); }

std::vector<std::u32string> paragraphs(std::u32string_view text) {
    // Starting with one paragraph means an empty text gives one empty paragraph, and "a\n" gives
    // "a" and an empty one.
    std::vector<std::u32string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            // The line feed of a pair is skipped here so that it does not open a second paragraph;
            // a lone carriage return also splits.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back().push_back(text[i]);
        }
    }
    return out;
}

}  // namespace platform::sdl
