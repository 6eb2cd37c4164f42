#include "engine/exam_drawer.hpp"

#include "content/settings_keys.hpp"
#include "engine/draw_without_repetition.hpp"
#include "engine/process_state.hpp"
#include "platform/settings_store.hpp"

namespace engine {

std::optional<int32_t> examEndCounter(int32_t length) {
    if (content::examLengthEnds(length)) return length + 1;
    return std::nullopt;
}

ExamDrawer::ExamDrawer(const content::ContentLibrary& library) : library_(library) {}

void ExamDrawer::beforeFirstDraw() { exam_ = library_.examVariantByCode(ctx().store().read(content::keys::kLingua)); }

int32_t ExamDrawer::NumeroRandomico() {
    // The pool is 1 to valorMax, both included.
    const int32_t valorMax = examStatics().valorMax;
    const int64_t pool = static_cast<int64_t>(valorMax) - valorMin_ + 1;
    if (auto r = drawWithoutRepetition(ctx(), pool, valorMin_, valorMax + 1, numerosJaSorteados_)) return *r;
    ctx().loadScreen(kExamResultScreen);
    return 0;
}

void ExamDrawer::aleatorio() {
    // All steps run also when the pool is used up: the result screen loads after this step.
    examStatics().perguntaadv = NumeroRandomico();
    enableAnswerButtons();
    if (exam_) {
        QuizScreenStatics& quiz = quizScreenStatics(exam_->quizScreenClass);
        quiz.perguntou = 0;
        quiz.numerosJaSorteados.clear();
        ++quiz.placasint;
    }
}

void ExamDrawer::frame() {
    const content::QuizVariant* row = exam_;
    // Only the stored edition's counter counts, and only on equality: another
    // edition's exam left at its end value ends nothing here.
    if (auto end = examEndCounter(examStatics().qtplaca);
        end && row && quizScreenStatics(row->quizScreenClass).placasint == *end)
        ctx().loadScreen(kExamResultScreen);
    if (ctx().backWentDown() && row) ctx().loadScreen(row->backScreen);
}

}  // namespace engine
