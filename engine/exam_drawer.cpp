#include "engine/exam_drawer.hpp"

#include <algorithm>

#include "content/quiz_variant.hpp"
#include "engine/drawer_ads.hpp"
#include "engine/process_state.hpp"
#include "platform/settings_store.hpp"

namespace engine {

std::optional<int32_t> examEndCounter(int32_t length) {
    if (length == 10 || length == 20 || length == 50 || length >= 56) return length + 1;
    return std::nullopt;
}

ExamDrawer::ExamDrawer() {
    operation("aleatorio", [this] { aleatorio(); });
}

void ExamDrawer::bind(platform::Binder& b) {
    b.object("btA", bt_[0]);
    b.object("btB", bt_[1]);
    b.object("btC", bt_[2]);
    b.object("btD", bt_[3]);
}

const content::QuizVariant* ExamDrawer::exam() const { return content::findExamVariantByLingua(lingua_); }

void ExamDrawer::start() {
    RequestInterstitialAds();
    lingua_ = ctx().store().read("lingua");
    aleatorio();
}

void ExamDrawer::RequestInterstitialAds() { interstitial_ = requestQuizInterstitial(ctx()); }

int32_t ExamDrawer::NumeroRandomico() {
    const int32_t valorMax = examStatics().valorMax;
    const int64_t pool = static_cast<int64_t>(valorMax) - valorMin_ + 1;
    if (static_cast<int64_t>(numerosJaSorteadosadv_.size()) >= pool) {
        ctx().loadScreen(kExamResultScreen);
        return 0;
    }
    int32_t r = 0;
    do {
        r = ctx().random(valorMin_, valorMax + 1);
    } while (std::find(numerosJaSorteadosadv_.begin(), numerosJaSorteadosadv_.end(), r) !=
             numerosJaSorteadosadv_.end());
    numerosJaSorteadosadv_.push_back(r);
    return r;
}

void ExamDrawer::aleatorio() {
    // All steps run also when the pool is used up: the result screen loads after this step.
    examStatics().perguntaadv = NumeroRandomico();
    for (platform::Object* b : bt_)
        if (b) b->setEnabled(true);
    if (const content::QuizVariant* row = exam()) {
        QuizScreenStatics& quiz = quizScreenStatics(row->quizScreenClass);
        quiz.perguntou = 0;
        quiz.numerosJaSorteados.clear();
        ++quiz.placasint;
    }
}

void ExamDrawer::frame() {
    const content::QuizVariant* row = exam();
    // Only the stored edition's counter counts, and only on equality: another
    // edition's exam left at its end value ends nothing here.
    if (auto end = examEndCounter(examStatics().qtplaca);
        end && row && quizScreenStatics(row->quizScreenClass).placasint == *end)
        ctx().loadScreen(kExamResultScreen);
    if (ctx().backWentDown() && row) ctx().loadScreen(row->backScreen);
}

void ExamDrawer::teardown() {
    showLeavingAd(ctx(), isPaused_);
    numerosJaSorteadosadv_.clear();
}

void ExamDrawer::focus(bool focused) { isPaused_ = !focused; }
void ExamDrawer::pause(bool paused) { isPaused_ = paused; }

}  // namespace engine
