/*
 * Picks the next question number of a category quiz and resets the quiz screen's state for it, or
 * requests the result screen when none is left.
 */
#include "engine/category_drawer.hpp"

#include "engine/draw_without_repetition.hpp"

namespace engine {

// Both references are looked up by class name, so they reach state kept outside this component.
CategoryDrawer::CategoryDrawer(const content::QuizVariant& variant)
    : variant_(variant),
      current_(drawerStatics(variant.drawerClass).field(variant.drawerField)),
      quizScreen_(quizScreenStatics(variant.quizScreenClass)) {}

void CategoryDrawer::bind(platform::Binder& b) {
    QuestionDrawer::bind(b);
    b.number("valorMin", valorMin_);
    b.number("valorMax", valorMax_);
}

int32_t CategoryDrawer::NumeroRandomico() {
    // The initial bounds 1 and 5 allow four draws.
    if (auto r = drawBetween(ctx(), valorMin_, valorMax_, numerosJaSorteados_)) return *r;
    ctx().loadScreen(variant_.resultScreen);
    return 0;
}

void CategoryDrawer::aleatorio() {
    // All steps run also when the pool is used up: the result screen loads after this step.
    current_ = NumeroRandomico();
    quizScreen_.perguntou = 0;
    enableAnswerButtons();
    quizScreen_.numerosJaSorteados.clear();
    ++quizScreen_.placasint;
}

void CategoryDrawer::frame() {
    if (ctx().backWentDown()) ctx().loadScreen(variant_.backScreen);
}

}  // namespace engine
