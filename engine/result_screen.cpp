/*
 * Shows the outcome of a finished run from the settings store. The start step reads the edition
 * code, picks the matching row or edition and fills the text lines once. Each frame then handles
 * the back key and turns on the stars earned by the score read at the start.
 */
#include "engine/result_screen.hpp"

#include <string>

#include "content/settings_keys.hpp"
#include "platform/settings_store.hpp"

namespace engine {

namespace {

constexpr std::string_view kScreens[] = {"resultado", "resultadoadver", "resultadoauxiliar", "resultadoturismo",
                                         content::kExamResultScreen};

}  // namespace

// The first match in table order wins, and the pointer leads into the library's own table, so
// nothing is copied or owned.
const ResultRow* resultRow(const content::ContentLibrary& library, std::string_view screen, int lingua) {
    for (const content::QuizVariant& v : library.quizVariants())
        if (!v.isExam() && v.resultScreen == screen && v.lingua == lingua) return &v;
    return nullptr;
}

std::span<const std::string_view> resultScreens() { return kScreens; }

ResultScreen::ResultScreen(std::string_view screen, const content::ContentLibrary& library)
    : screen_(screen), exam_(screen == content::kExamResultScreen), library_(library) {}

void ResultScreen::bind(platform::Binder& b) {
    b.object("pontos", pontos_);
    b.object("acertos", acertos_);
    // On the exam's screen the best-score line and the stars stay unbound, and their pointers
    // null.
    if (exam_) return;
    b.object("recorde", recorde_);
    b.object("estrela1on", estrela1on_);
    b.object("estrela2on", estrela2on_);
    b.object("estrela3on", estrela3on_);
}

void ResultScreen::start() {
    platform::SettingsStore& store = ctx().store();
    lingua_ = store.read(content::keys::kLingua);
    if (exam_) {
        const content::Edition* edition = library_.editionByCode(lingua_);
        if (edition && acertos_) acertos_->setText(edition->resultHeading);
    } else {
        row_ = resultRow(library_, screen_, lingua_);
        // Without a row the heading and the best-score line keep the layout's text.
        if (row_) {
            if (acertos_) acertos_->setText(row_->edition->resultHeading);
            // No comparison with the run's score is needed here, since QuizScreen::frame raises
            // the stored best score during the run.
            recordes_ = store.read(row_->bestScoreKey);
            if (recorde_) recorde_->setText(row_->bestScoreLabel + std::to_string(recordes_));
        }
    }
    pontostemp_ = store.read(content::keys::kRunScore);
    if (pontos_) pontos_->setText(std::to_string(pontostemp_));
}

void ResultScreen::frame() {
    // Every edition's exam row names its category choice.
    if (ctx().backWentDown())
        if (const content::QuizVariant* exam = library_.examVariantByCode(lingua_)) ctx().loadScreen(exam->backScreen);
    // Placed after the back key, which thus also works on the exam's screen and for an edition
    // without a row.
    if (exam_ || !row_) return;
    // Code only ever shows the stars; the layout starts them hidden.
    const int stars = starCount(pontostemp_, row_->stars);
    platform::Object* shown[] = {estrela1on_, estrela2on_, estrela3on_};
    // A count of 2 turns on the first and second star; the count must not exceed 3, the size of
    // the array.
    for (int i = 0; i < stars; ++i)
        if (shown[i]) shown[i]->setActive(true);
}

}  // namespace engine
