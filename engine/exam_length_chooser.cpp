#include "engine/exam_length_chooser.hpp"

#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "platform/settings_store.hpp"

namespace engine {

namespace {

struct LongRun {
    int lingua;
    int32_t length;
};
// Never more than the edition's exam bank holds, so no question repeats.
constexpr LongRun kLongRuns[] = {{1, 100}, {2, 100}, {3, 80}, {4, 100}, {5, 70}, {7, 100}, {8, 100}, {9, 90}};

void setActive(platform::Object* o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

int32_t examLongRun(int lingua) {
    for (const LongRun& r : kLongRuns)
        if (r.lingua == lingua) return r.length;
    return 0;
}

ExamLengthChooser::ExamLengthChooser() {
    operation("pergunta10", [this] { pergunta10(); });
    operation("pergunta20", [this] { pergunta20(); });
    operation("pergunta50", [this] { pergunta50(); });
    operation("pergunta100", [this] { pergunta100(); });
    operation("escolherplaca", [this] { escolherplaca(); });
}

void ExamLengthChooser::bind(platform::Binder& b) {
    b.object("quantidade", quantidade_);
    b.object("quiz", quiz_);
}

void ExamLengthChooser::frame() { lingua_ = ctx().store().read("lingua"); }

void ExamLengthChooser::choose(int32_t length) {
    if (const content::QuizVariant* exam = content::findExamVariantByLingua(lingua_)) {
        ExamStatics& statics = examStatics();
        statics.valorMax = exam->bankSize;
        statics.qtplaca = length;
    }
    setActive(quantidade_, false);
    setActive(quiz_, true);
}

void ExamLengthChooser::pergunta10() { choose(10); }
void ExamLengthChooser::pergunta20() { choose(20); }
void ExamLengthChooser::pergunta50() { choose(50); }
void ExamLengthChooser::pergunta100() { choose(examLongRun(lingua_)); }

void ExamLengthChooser::escolherplaca() {
    setActive(quantidade_, true);
    setActive(quiz_, false);
    // The question on screen becomes the first of the length chosen next.
    if (const content::QuizVariant* exam = content::findExamVariantByLingua(lingua_))
        quizScreenStatics(exam->quizScreenClass).placasint = 1;
}

}  // namespace engine
