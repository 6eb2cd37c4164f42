/*
 * Maps locale strings to device languages and converts the languages to and from their names.
 * languageFromLocale lowercases the text and splits it into a language and a region, which matters
 * only for Chinese. languageFromName has no table of its own: it searches through languageName, so
 * the two cannot disagree.
 */
#include "platform/device_language.hpp"

#include <cctype>
#include <string>

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

DeviceLanguage languageFromLocale(std::string_view locale) {
    // Encoding and modifier are cut off first: "ar_EG.UTF-8" becomes "ar_eg", then language "ar"
    // and region "eg". "C.UTF-8" becomes "c", which counts as unknown.
    std::string l = lower(locale.substr(0, locale.find_first_of(".@")));
    std::string lang = l.substr(0, l.find_first_of("_-"));
    // The size test keeps substr from starting past the end when there is no separator. The region
    // is everything after the first one, so "zh-Hant-TW" gives "hant-tw".
    std::string region = lang.size() < l.size() ? l.substr(lang.size() + 1) : "";
    if (lang.empty() || lang == "c" || lang == "posix") return DeviceLanguage::unknown;
    if (lang == "pt") return DeviceLanguage::portuguese;
    if (lang == "es") return DeviceLanguage::spanish;
    if (lang == "en") return DeviceLanguage::english;
    if (lang == "ar") return DeviceLanguage::arabic;
    if (lang == "ko") return DeviceLanguage::korean;
    if (lang == "fr") return DeviceLanguage::french;
    if (lang == "de") return DeviceLanguage::german;
    if (lang == "it") return DeviceLanguage::italian;
    if (lang == "ja") return DeviceLanguage::japanese;
    if (lang == "ru") return DeviceLanguage::russian;
    if (lang == "zh") {
        if (region.empty()) return DeviceLanguage::chinese;
        // The prefix tests catch a script followed by a country, such as "hans-cn". A region in
        // neither list falls back to general Chinese.
        if (region == "cn" || region == "sg" || region == "hans" || region.starts_with("hans")) return DeviceLanguage::chineseSimplified;
        if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant")) return DeviceLanguage::chineseTraditional;
        return DeviceLanguage::chinese;
    }
    return DeviceLanguage::other;
}

std::string_view languageName(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::unknown: return "Unknown";
        case DeviceLanguage::portuguese: return "Portuguese";
        case DeviceLanguage::spanish: return "Spanish";
        case DeviceLanguage::english: return "English";
        case DeviceLanguage::chinese: return "Chinese";
        case DeviceLanguage::chineseSimplified: return "ChineseSimplified";
        case DeviceLanguage::chineseTraditional: return "ChineseTraditional";
        case DeviceLanguage::arabic: return "Arabic";
        case DeviceLanguage::korean: return "Korean";
        case DeviceLanguage::french: return "French";
        case DeviceLanguage::german: return "German";
        case DeviceLanguage::italian: return "Italian";
        case DeviceLanguage::japanese: return "Japanese";
        case DeviceLanguage::russian: return "Russian";
        case DeviceLanguage::other: return "Other";
    }
    return "Unknown";
}

std::optional<DeviceLanguage> languageFromName(std::string_view name) {
    // Relies on the enumerators running without gaps from 0 to other; a language declared after
    // other would not be found. The comparison is case-sensitive.
    for (int i = 0; i <= static_cast<int>(DeviceLanguage::other); ++i)
        if (languageName(static_cast<DeviceLanguage>(i)) == name) return static_cast<DeviceLanguage>(i);
    return std::nullopt;
}

}  // namespace platform
