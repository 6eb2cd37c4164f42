// What the category drawers and the exam drawer share: the four answer
// buttons they enable, the numbers drawn on this visit, the quiz
// interstitial requested at their start, the second network's ad when their
// screen is left in the foreground, and the focus and pause that decide it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace engine {

class QuestionDrawer : public platform::Component {
public:
    // The next question: draws a number and readies the QuizScreen for it.
    virtual void aleatorio() = 0;

protected:
    QuestionDrawer();

    void bind(platform::Binder& b) override;
    // Requests the interstitial, then makes the first draw of the visit.
    void start() override;
    void teardown() override;
    void focus(bool focused) override;
    void pause(bool paused) override;

    // Run by the start step between the interstitial and the first draw.
    virtual void beforeFirstDraw() {}
    void enableAnswerButtons();

    // numerosJaSorteadosadv in the warning, auxiliary and exam drawers.
    std::vector<int32_t> numerosJaSorteados_;

private:
    // Creates the quiz interstitial, asks it to load with a plain request and logs
    // "AD LOADED XXX" at once; the outcome is not awaited and the ad is never shown.
    void RequestInterstitialAds();

    bool isPaused_ = false;
    std::array<platform::Object*, 4> bt_{};
    std::optional<platform::MobileAds::Handle> interstitial_;
};

}  // namespace engine
