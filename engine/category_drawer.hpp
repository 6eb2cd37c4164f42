// The drawer of a category quiz: draws the quiz's question numbers at random
// without repetition, publishes the current one for its QuizScreen, readies
// that QuizScreen for each question, ends the quiz on the category's result
// screen and leads back to the category choice on the back key. One class
// serves every drawer class of the quiz table, each with its own current
// number (process_state.hpp).
#pragma once

#include <cstdint>

#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "engine/question_drawer.hpp"

namespace engine {

class CategoryDrawer : public QuestionDrawer {
public:
    // A category row of the quiz table; it must outlive the component.
    explicit CategoryDrawer(const content::QuizVariant& variant);

    void aleatorio() override;
    // The next number of the pool; 0, with the result screen requested, once the pool is used up.
    int32_t NumeroRandomico();

    const content::QuizVariant& variant() const { return variant_; }

private:
    void bind(platform::Binder& b) override;
    void frame() override;

    const content::QuizVariant& variant_;
    int32_t& current_;  // pergunta or perguntaadv of this drawer class
    QuizScreenStatics& quizScreen_;

    int valorMin_ = 1;
    int valorMax_ = 5;
};

}  // namespace engine
