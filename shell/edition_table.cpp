/*
 * Holds the editions as one constant table and answers lookups by scanning it, either by edition
 * code or by device language. Results are pointers, spans and string views into static constants,
 * so they stay valid for the whole run and callers own nothing. A missing row or screen comes back
 * as null or an empty optional, so callers must check before use.
 */
#include "shell/edition_table.hpp"

#include <algorithm>

namespace shell {

namespace {

using platform::DeviceLanguage;

// The rows keep spans over these arrays, not copies, so the arrays need static storage.
constexpr DeviceLanguage kPortuguese[] = {DeviceLanguage::portuguese};
constexpr DeviceLanguage kSpanish[] = {DeviceLanguage::spanish};
// The platform's value for a language it cannot tell picks USA as well.
constexpr DeviceLanguage kEnglish[] = {DeviceLanguage::english, DeviceLanguage::unknown};
// Only the general Chinese value: simplified and traditional pick nothing.
constexpr DeviceLanguage kChinese[] = {DeviceLanguage::chinese};
constexpr DeviceLanguage kArabic[] = {DeviceLanguage::arabic};
constexpr DeviceLanguage kKorean[] = {DeviceLanguage::korean};

// Screens in ScreenColumn order: category choice, regulatory, warning, auxiliary, tourist, exam, catalogue.
// clang-format off
constexpr Edition kEditions[] = {
    {1, "Brazil", "", "brasil", "brazil", TextLanguage::portuguese, "portuges", "brasil", kPortuguese,
     {"escolheplaca", "quizregula", "quizadvert", "quizrauxiliar", "quizrturismo", "testebrasil", "significadobrasil"}},
    {2, "Spain", "es", "espanha", "spain", TextLanguage::spanish, "espanhol", "espanha", kSpanish,
     {"escolheplacaes", "quizregulaes", "quizadvertes", "quizrauxiliares", "quizrturismoes", "testeespanha",
      "significadoespanha"}},
    // "quizrturismoen" is a route with no quiz behind it.
    {3, "USA", "en", "usa", "usa", TextLanguage::english, "ingles", "usa", kEnglish,
     {"escolheplacaen", "quizregulaen", "quizadverten", "quizrauxiliaren", "quizrturismoen", "testeusa",
      "significadousa"}},
    {4, "Portugal", "2", "portugal", "portugal", TextLanguage::portuguese, "portuges2", "portugal", {},
     {"escolheplaca2", "quizregula2", "quizadvert2", "quizrauxiliar2", "quizrturismo2", "testeportugal",
      "significadoportugal"}},
    {5, "Mexico", "es2", "mexico", "mexico", TextLanguage::spanish, "mexico", "mexicoo", {},
     {"escolheplacaes2", "quizregulaes2", "quizadvertes2", "", "", "testemexico", "significadomexico"}},
    {7, "China", "ch", "china", "china", TextLanguage::simplifiedChinese, "china", "chines", kChinese,
     {"escolheplacach", "quizregulach", "quizadvertch", "quizrauxiliarch", "", "testechina", "significadochina"}},
    {8, "Arabic", "ar", "arabia", "arabic", TextLanguage::arabic, "arabia", "arabe", kArabic,
     {"escolheplacaar", "quizregulaar", "quizadvertar", "quizrauxiliarar", "", "testearabia", "significadoarabia"}},
    {9, "Korea", "kr", "coreia", "korea", TextLanguage::korean, "coreia", "coreano", kKorean,
     {"escolheplacakr", "quizregulakr", "quizadvertkr", "quizrauxiliarkr", "", "testecoreia", "significadocoreia"}},
};
// clang-format on

}  // namespace

// The enum value is the index, so ScreenColumn and each row's names must keep the same order.
// Mexico's auxiliaryQuiz is index 3, where the row holds an empty name, so the result is nullopt.
std::optional<std::string_view> Edition::screen(ScreenColumn column) const {
    std::string_view name = screens[static_cast<size_t>(column)];
    if (name.empty()) return std::nullopt;
    return name;
}

std::span<const Edition> editions() { return kEditions; }

// Compares codes instead of indexing, because the codes skip 6: code 7 sits at index 5.
const Edition* findEdition(int code) {
    for (const Edition& e : kEditions)
        if (e.code == code) return &e;
    return nullptr;
}

// Code 3 with exam gives "testeusa"; code 6 gives nothing for want of a row, and code 7 with
// touristQuiz gives nothing because its entry is empty.
std::optional<std::string_view> screenName(int code, ScreenColumn column) {
    const Edition* e = findEdition(code);
    if (!e) return std::nullopt;
    return e->screen(column);
}

// The first row that lists the language wins, so a language added to a second row would have no
// effect there. Portuguese gives Brazil, since Portugal's list is empty.
const Edition* editionForDeviceLanguage(DeviceLanguage language) {
    for (const Edition& e : kEditions)
        if (std::find(e.deviceLanguages.begin(), e.deviceLanguages.end(), language) != e.deviceLanguages.end())
            return &e;
    return nullptr;
}

}  // namespace shell
