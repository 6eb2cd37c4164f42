#include "engine/category_drawer.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/drawer_ads.hpp"

namespace engine {

CategoryDrawer::CategoryDrawer(const content::QuizVariant& variant)
    : variant_(variant),
      current_(drawerStatics(variant.drawerClass).field(variant.drawerField)),
      quizScreen_(quizScreenStatics(variant.quizScreenClass)) {
    operation("aleatorio", [this] { aleatorio(); });
}

void CategoryDrawer::bind(platform::Binder& b) {
    b.object("btA", bt_[0]);
    b.object("btB", bt_[1]);
    b.object("btC", bt_[2]);
    b.object("btD", bt_[3]);
    b.number("valorMin", valorMin_);
    b.number("valorMax", valorMax_);
}

void CategoryDrawer::start() {
    RequestInterstitialAds();
    aleatorio();
}

void CategoryDrawer::RequestInterstitialAds() { interstitial_ = requestQuizInterstitial(ctx()); }

int32_t CategoryDrawer::NumeroRandomico() {
    const auto pool = static_cast<size_t>(std::abs(valorMax_ - valorMin_));
    if (numerosJaSorteados_.size() >= pool) {
        ctx().loadScreen(variant_.resultScreen);
        return 0;
    }
    // Bounds stored the wrong way round draw from the same pool rather than forever.
    const int lower = std::min(valorMin_, valorMax_), upper = std::max(valorMin_, valorMax_);
    int32_t r = 0;
    do {
        r = ctx().random(lower, upper);
    } while (std::find(numerosJaSorteados_.begin(), numerosJaSorteados_.end(), r) != numerosJaSorteados_.end());
    numerosJaSorteados_.push_back(r);
    return r;
}

void CategoryDrawer::aleatorio() {
    // All steps run also when the pool is used up: the result screen loads after this step.
    current_ = NumeroRandomico();
    quizScreen_.perguntou = 0;
    for (platform::Object* b : bt_)
        if (b) b->setEnabled(true);
    quizScreen_.numerosJaSorteados.clear();
    ++quizScreen_.placasint;
}

void CategoryDrawer::frame() {
    if (ctx().backWentDown()) ctx().loadScreen(variant_.backScreen);
}

void CategoryDrawer::teardown() {
    showLeavingAd(ctx(), isPaused_);
    numerosJaSorteados_.clear();
}

void CategoryDrawer::focus(bool focused) { isPaused_ = !focused; }
void CategoryDrawer::pause(bool paused) { isPaused_ = paused; }

}  // namespace engine
