// The drawer of every edition's exam (class AleatorioTesteBrasil): draws
// question numbers without repetition from the stored edition's whole exam
// bank, readies that edition's exam QuizScreen for each question, ends the
// exam on "resultadoteste" after the chosen length or when the pool is used
// up, and leads back to the edition's category choice on the back key.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "content/content_library.hpp"
#include "engine/question_drawer.hpp"

namespace engine {

using content::kExamResultScreen;

// The counter value at which an exam of length L ends: L + 1 for the lengths
// the chooser offers (10, 20, 50 and the long runs from 56 up), else none.
std::optional<int32_t> examEndCounter(int32_t length);

class ExamDrawer : public QuestionDrawer {
public:
    static constexpr std::string_view kClassName = content::kExamDrawerClass;

    // The library must outlive the component.
    explicit ExamDrawer(const content::ContentLibrary& library);

    void aleatorio() override;
    // The next number from 1 to valorMax, both included; 0, with the result screen requested, once all are drawn.
    int32_t NumeroRandomico();

private:
    void beforeFirstDraw() override;
    void frame() override;
    const content::ContentLibrary& library_;
    int32_t valorMin_ = 1;
    // The exam row of the stored edition, or null for a code without one.
    const content::QuizVariant* exam_ = nullptr;
};

}  // namespace engine
