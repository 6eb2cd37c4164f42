// The eight country editions and the names derived from each: suffix,
// country word, menu flag, the device language that picks it on first start,
// and the name of every screen it has. Every screen that depends on the
// edition reads its code from the store and looks it up here.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/device_language.hpp"

namespace shell {

// Store keys of the app shell.
inline constexpr std::string_view kLingua = "lingua";            // the current edition's code; 0 = none chosen
inline constexpr std::string_view kMutado = "mutado";            // 1 = muted
inline constexpr std::string_view kPegouLingua = "pegoulingua";  // above 1: the device language was mapped

// The edition stored when none was chosen.
inline constexpr int kDefaultEdition = 3;

inline constexpr std::string_view kMenuScreen = "menu";

// The language an edition's texts are written in.
enum class TextLanguage { portuguese, spanish, english, simplifiedChinese, arabic, korean };

// The screen columns of the table, in its order.
enum class ScreenColumn { categoryChoice, regulatoryQuiz, warningQuiz, auxiliaryQuiz, touristQuiz, exam, catalogue };
inline constexpr int kScreenColumns = 7;

struct Edition {
    int code;
    std::string_view name;         // "Brazil", for messages and tests
    std::string_view suffix;       // of class, screen and key names; empty for Brazil
    std::string_view countryWord;  // of the exam and catalogue screen names, and the flag picture
    std::string_view folder;       // the edition's content folder
    TextLanguage language;
    std::string_view flagButton;   // the menu operation that picks it
    std::string_view flagPicture;  // the menu field holding its flag
    // Device languages that pick it on first start (none for Portugal and Mexico).
    std::span<const platform::DeviceLanguage> deviceLanguages;
    // Screen names by ScreenColumn; empty where the edition has no such screen.
    std::array<std::string_view, kScreenColumns> screens;

    std::optional<std::string_view> screen(ScreenColumn column) const;
};

// The eight editions in code order.
std::span<const Edition> editions();

// The row of a code; null for 0, 6 and everything outside 1 to 9.
const Edition* findEdition(int code);

// The screen of an edition; nothing where the row has no entry or the code names no edition.
std::optional<std::string_view> screenName(int code, ScreenColumn column);

// The edition a device language picks on first start, if any.
const Edition* editionForDeviceLanguage(platform::DeviceLanguage language);

}  // namespace shell
