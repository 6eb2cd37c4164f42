/*
 * Makes the quiz and star rows of an edition by joining fixed category stems with its suffix, and
 * answers lookups by passing them to the embedded library. The two derive functions use only the
 * Edition they are given, and count on the checks parseEdition made. The lookups keep no state
 * here.
 */
#include "content/quiz_variant.hpp"

#include <algorithm>

#include "content/content_library.hpp"
#include "content/settings_keys.hpp"

namespace content {

namespace {

// Rows stand in SignCategory order because categoryNames indexes by the enum value. The stems
// differ on purpose of use: "regula" goes into the store key, "regular" into the star field, so
// they can't be swapped.
constexpr CategoryNames kNames[] = {
    {"Regulamentacao", "regula", "regular", "resultado", "pergunta"},
    {"Advertencia", "advert", "advertencia", "resultadoadver", "perguntaadv"},
    {"Auxiliar", "auxiliar", "auxiliar", "resultadoauxiliar", "perguntaadv"},
    {"Turismo", "turismo", "turismo", "resultadoturismo", "pergunta"},
};

const ContentLibrary& library() { return ContentLibrary::embedded(); }

}  // namespace

const CategoryNames& categoryNames(SignCategory category) { return kNames[static_cast<size_t>(category)]; }

// Each row keeps the address of e, so e must stay in place for as long as the rows use it. An
// edition with two category quizzes gives three rows, the exam last.
std::vector<QuizVariant> deriveQuizVariants(const Edition& e) {
    std::vector<QuizVariant> out;
    const std::string backScreen(*e.screen(ScreenColumn::categoryChoice));
    for (SignCategory c : kCategories) {
        const EditionQuiz* quiz = e.quiz(c);
        if (!quiz) continue;
        const CategoryNames& n = categoryNames(c);
        QuizVariant v;
        v.lingua = e.code;
        v.folder = e.folder;
        v.category = c;
        // Dereferenced untested: parseEdition refuses a quiz whose category has no screen.
        v.quizScreen = std::string(*e.screen(quizColumn(c)));
        // With the suffix "xx", the warning quiz gets "perguntasAdvertenciaxx" here and
        // "AleatorioAdvertenciaxx" for its drawer.
        v.quizScreenClass = "perguntas" + std::string(n.classStem) + e.suffix;
        v.drawerClass = "Aleatorio" + std::string(n.classStem) + e.suffix;
        v.drawerField = n.drawerField;
        v.bankSize = quiz->questions;
        v.counterTotal = quiz->questions;
        v.bestScoreKey = keys::bestScore(c, e.suffix);
        v.resultScreen = n.resultScreen;
        v.backScreen = backScreen;
        v.stars = quiz->stars;
        v.bestScoreLabel = quiz->bestScoreLabel;
        v.edition = &e;
        out.push_back(std::move(v));
    }
    // The fields not set below keep their defaults, and these carry meaning: no category makes
    // isExam true, and counterTotal 0 stands for the chosen length.
    QuizVariant exam;
    exam.lingua = e.code;
    exam.folder = e.folder;
    exam.quizScreen = std::string(*e.screen(ScreenColumn::exam));
    exam.quizScreenClass = e.examQuizScreenClass;
    exam.drawerClass = kExamDrawerClass;
    exam.drawerField = kExamDrawerField;
    exam.bankSize = e.examQuestions;
    exam.resultScreen = kExamResultScreen;
    exam.backScreen = backScreen;
    exam.edition = &e;
    out.push_back(std::move(exam));
    return out;
}

std::vector<StarRow> deriveStarRows(const Edition& e) {
    std::vector<StarRow> out;
    for (SignCategory c : kCategories) {
        auto it = e.categoryChoiceStars.find(c);
        if (it == e.categoryChoiceStars.end()) continue;
        // The key comes from the same function as in the quiz rows, so both name one stored score.
        // With the suffix "xx", regulatory gives the field "pontoregularxx" and the key
        // "pontuacaoregulaxx".
        out.push_back({e.code, c, "ponto" + std::string(categoryNames(c).starFieldStem) + e.suffix,
                       keys::bestScore(c, e.suffix), it->second});
    }
    return out;
}

std::span<const QuizVariant> quizVariants() { return library().quizVariants(); }

const QuizVariant* findCategoryVariant(std::string_view folder, SignCategory category) {
    return library().categoryVariant(folder, category);
}

const QuizVariant* findExamVariant(std::string_view folder) { return library().examVariant(folder); }

const QuizVariant* findExamVariantByLingua(int lingua) { return library().examVariantByCode(lingua); }

bool isEditionFolder(std::string_view folder) { return library().editionByFolder(folder) != nullptr; }

std::span<const Edition> editions() { return library().editions(); }

const Edition* findEdition(int code) { return library().editionByCode(code); }

// An unknown code and a missing screen both give nullopt, so callers can't tell them apart.
std::optional<std::string_view> screenName(int code, ScreenColumn column) {
    const Edition* e = findEdition(code);
    if (!e) return std::nullopt;
    return e->screen(column);
}

const Edition* editionForDeviceLanguage(platform::DeviceLanguage language) {
    return library().editionForDeviceLanguage(language);
}

}  // namespace content
