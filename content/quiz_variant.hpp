// The table of every quiz of the app, one row per category quiz and one per
// exam, made from the edition files by the naming rules of sign_category.hpp.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/edition.hpp"

namespace content {

struct QuizVariant {
    int lingua = 0;
    std::string folder;                     // content folder of the edition
    std::optional<SignCategory> category;   // none for the exam
    std::string quizScreen;
    std::string quizScreenClass;
    std::string drawerClass;
    std::string drawerField;                // "pergunta" or "perguntaadv"
    int bankSize = 0;
    int counterTotal = 0;                   // 0: the exam's chosen length
    std::string bestScoreKey;               // empty for the exam
    std::string resultScreen;
    std::string backScreen;
    StarThresholds stars{};                 // of the result screen; none for the exam
    std::string bestScoreLabel;             // of the result screen; empty for the exam
    const Edition* edition = nullptr;       // lives as long as its library

    bool isExam() const { return !category.has_value(); }
};

// One category row of the category-choice stars of one edition.
struct StarRow {
    int lingua = 0;
    SignCategory category = SignCategory::regulatory;
    std::string field;  // the component's field that holds the best score
    std::string key;    // the store key it is read from
    StarThresholds stars{};
};

// The rows of one edition: its category quizzes in SignCategory order, then its exam.
std::vector<QuizVariant> deriveQuizVariants(const Edition& edition);
// Its category-choice star rows in SignCategory order.
std::vector<StarRow> deriveStarRows(const Edition& edition);

// The rows of the embedded library.
std::span<const QuizVariant> quizVariants();
const QuizVariant* findCategoryVariant(std::string_view folder, SignCategory category);
const QuizVariant* findExamVariant(std::string_view folder);
const QuizVariant* findExamVariantByLingua(int lingua);
bool isEditionFolder(std::string_view folder);

// The editions of the embedded library, in code order.
std::span<const Edition> editions();
// The row of a code; null for 0, 6 and every code without an edition file.
const Edition* findEdition(int code);
// The screen of an edition; nothing where the row has no entry or the code names no edition.
std::optional<std::string_view> screenName(int code, ScreenColumn column);
// The edition a device language picks on first start, if any.
const Edition* editionForDeviceLanguage(platform::DeviceLanguage language);

}  // namespace content
