// The names of every SettingsStore key the app reads or writes, in one place.
#pragma once

#include <string>
#include <string_view>

namespace content {

enum class SignCategory;

namespace keys {

inline constexpr std::string_view kLingua = "lingua";            // the current edition's code; 0 = none chosen
inline constexpr std::string_view kMutado = "mutado";            // 1 = muted
inline constexpr std::string_view kPegouLingua = "pegoulingua";  // above 1: the device language was mapped
inline constexpr std::string_view kRunScore = "pontuacaotemp";   // the score of the running quiz; each window's own

// The best score of a category quiz: "pontuacao", the category's key stem and the edition suffix.
// Of two windows' best scores the higher stays.
std::string bestScore(SignCategory category, std::string_view suffix);

}  // namespace keys
}  // namespace content
