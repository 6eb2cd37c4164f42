#include "content/json_fields.hpp"

#include <utility>

namespace content {

namespace {

// The characters of Unicode's White_Space property.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// The characters of Unicode's Default_Ignorable_Code_Point property (Unicode
// 15): a renderer draws nothing for them (U+200B, U+2060, U+FEFF, ...).
bool isDefaultIgnorable(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00ad, 0x00ad},   {0x034f, 0x034f},   {0x061c, 0x061c},   {0x115f, 0x1160}, {0x17b4, 0x17b5},
        {0x180b, 0x180f},   {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x206f}, {0x3164, 0x3164},
        {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},   {0xffa0, 0xffa0},   {0xfff0, 0xfff8}, {0x1bca0, 0x1bca3},
        {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
    };
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last) return true;
    return false;
}

// Why a text would show nothing: "empty", "blank" (white space and invisible
// characters only), or null when it shows something.
const char* showsNothing(std::string_view utf8) {
    if (utf8.empty()) return "empty";
    // The parser has checked the UTF-8, so each lead byte tells its length.
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        if (i + length > utf8.size()) return nullptr;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        if (!isWhiteSpace(c) && !isDefaultIgnorable(c)) return nullptr;
        i += length;
    }
    return "blank";
}

}  // namespace

void requireShown(std::string_view utf8, std::string_view file, const std::string& entry, const std::string& what) {
    if (const char* why = showsNothing(utf8)) failContent(file, entry, what + " is " + why);
}

}  // namespace content
