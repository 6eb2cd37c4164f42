#include "engine/exam_length_chooser.hpp"

#include "content/settings_keys.hpp"
#include "engine/process_state.hpp"
#include "platform/settings_store.hpp"

namespace engine {

namespace {

void setActive(platform::Object* o, bool active) {
    if (o) o->setActive(active);
}

}  // namespace

ExamLengthChooser::ExamLengthChooser(const content::ContentLibrary& library) : library_(library) {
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

void ExamLengthChooser::frame() { lingua_ = ctx().store().read(content::keys::kLingua); }

void ExamLengthChooser::choose(int32_t length) {
    if (const content::QuizVariant* exam = library_.examVariantByCode(lingua_)) {
        ExamStatics& statics = examStatics();
        statics.valorMax = exam->bankSize;
        statics.qtplaca = length;
        // The run's score and errors start again with the counter.
        ++statics.lengthsChosen;
        ctx().store().write(content::keys::kRunScore, 0, platform::SettingsStore::Sharing::own);
    }
    setActive(quantidade_, false);
    setActive(quiz_, true);
}

void ExamLengthChooser::pergunta10() { choose(10); }
void ExamLengthChooser::pergunta20() { choose(20); }
void ExamLengthChooser::pergunta50() { choose(50); }
// The long run of the edition: 100, or less where its exam bank is small.
void ExamLengthChooser::pergunta100() {
    const content::Edition* edition = library_.editionByCode(lingua_);
    choose(edition ? edition->longRun : 0);
}

// With the counter back at 1, a following choice of 10 ends after ten more draws, when it reaches
// 11.
void ExamLengthChooser::escolherplaca() {
    setActive(quantidade_, true);
    setActive(quiz_, false);
    // The question on screen becomes the first of the length chosen next.
    if (const content::QuizVariant* exam = library_.examVariantByCode(lingua_))
        quizScreenStatics(exam->quizScreenClass).placasint = 1;
}

}  // namespace engine
