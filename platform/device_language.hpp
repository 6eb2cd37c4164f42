// The device language as the platform reports it, mapped from the locale.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class DeviceLanguage {
    unknown,  // a language the platform cannot tell
    portuguese,
    spanish,
    english,
    chinese,  // general Chinese, as reported for a bare "zh"
    chineseSimplified,
    chineseTraditional,
    arabic,
    korean,
    french,
    german,
    italian,
    japanese,
    russian,
    other,
};

// "pt_BR", "en", "zh", "zh_CN", "zh_TW", "ar_EG.UTF-8", ... ; "" or "C" is unknown.
DeviceLanguage languageFromLocale(std::string_view locale);
std::string_view languageName(DeviceLanguage language);
// The value whose languageName() is name, as data files spell it; nothing for another text.
std::optional<DeviceLanguage> languageFromName(std::string_view name);

}  // namespace platform
