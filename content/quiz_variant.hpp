// The table of every quiz of the app: 26 category quizzes and 8 exams.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "content/content_library.hpp"

namespace content {

struct QuizVariant {
    int lingua;
    std::string_view folder;                // content folder of the edition
    std::optional<SignCategory> category;   // none for the exam
    std::string_view quizScreen;
    std::string_view quizScreenClass;
    std::string_view drawerClass;
    std::string_view drawerField;           // "pergunta" or "perguntaadv"
    int bankSize;
    int counterTotal;                       // 0: the exam's chosen length
    std::string_view bestScoreKey;          // empty for the exam
    std::string_view resultScreen;
    std::string_view backScreen;

    bool isExam() const { return !category.has_value(); }
};

std::span<const QuizVariant> quizVariants();
const QuizVariant* findCategoryVariant(std::string_view folder, SignCategory category);
const QuizVariant* findExamVariant(std::string_view folder);
const QuizVariant* findVariantByScreenClass(std::string_view quizScreenClass);
const QuizVariant* findVariantByDrawerClass(std::string_view drawerClass);  // category drawers only
const QuizVariant* findExamVariantByLingua(int lingua);
bool isEditionFolder(std::string_view folder);

}  // namespace content
