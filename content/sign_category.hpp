// The kinds of sign a category quiz asks about, and the names each one gives
// the classes, keys and screens built from it.
#pragma once

#include <optional>
#include <string_view>

namespace content {

enum class SignCategory { regulatory, warning, auxiliary, tourist };

inline constexpr SignCategory kCategories[] = {SignCategory::regulatory, SignCategory::warning,
                                               SignCategory::auxiliary, SignCategory::tourist};

// File stem of a category bank ("regulatory", "warning", ...).
std::string_view categoryFile(SignCategory category);
std::optional<SignCategory> categoryFromFile(std::string_view stem);

// The fixed naming rules of a category, the same in every edition.
struct CategoryNames {
    std::string_view classStem;      // perguntas/Aleatorio + stem + suffix: "Regulamentacao"
    std::string_view keyStem;        // pontuacao + stem + suffix: "regula"
    std::string_view starFieldStem;  // the stars' best-score field, ponto + stem + suffix: "regular"
    std::string_view resultScreen;   // "resultado", ...
    std::string_view drawerField;    // where its drawers publish the current number: "pergunta" or "perguntaadv"
};
const CategoryNames& categoryNames(SignCategory category);

// The exam's names, the same in every edition: one drawer class serves every
// exam, on one result screen.
inline constexpr std::string_view kExamDrawerClass = "AleatorioTesteBrasil";
inline constexpr std::string_view kExamDrawerField = "perguntaadv";
inline constexpr std::string_view kExamResultScreen = "resultadoteste";

}  // namespace content
