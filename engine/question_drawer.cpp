/*
 * Runs the common course of a drawer's visit, from the ad request and first draw at the start to
 * the leaving ad at teardown, which depends on the flag that focus and pause keep.
 */
#include "engine/question_drawer.hpp"

#include "platform/debug_log.hpp"

namespace engine {

QuestionDrawer::QuestionDrawer() {
    operation("aleatorio", [this] { aleatorio(); });
}

void QuestionDrawer::bind(platform::Binder& b) {
    b.object("btA", bt_[0]);
    b.object("btB", bt_[1]);
    b.object("btC", bt_[2]);
    b.object("btD", bt_[3]);
}

void QuestionDrawer::start() {
    RequestInterstitialAds();
    // Must come before the draw: the exam drawer finds its exam row here, and without that row
    // aleatorio readies no QuizScreen.
    beforeFirstDraw();
    aleatorio();
}

void QuestionDrawer::RequestInterstitialAds() {
    platform::MobileAds& ads = ctx().ads();
    interstitial_ = ads.createInterstitial(ctx().settings().interstitialUnit);
    ads.loadInterstitial(*interstitial_, platform::AdRequestBuilder{}.build());
    ctx().log().write("AD LOADED XXX");
}

void QuestionDrawer::enableAnswerButtons() {
    for (platform::Object* b : bt_)
        if (b) b->setEnabled(true);
}

void QuestionDrawer::teardown() {
    platform::SecondAdNetwork& second = ctx().secondNetwork();
    if (second.isReady() && !isPaused_) second.show();
    numerosJaSorteados_.clear();
}

void QuestionDrawer::focus(bool focused) { isPaused_ = !focused; }
void QuestionDrawer::pause(bool paused) { isPaused_ = paused; }

}  // namespace engine
