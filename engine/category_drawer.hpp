// The drawer of a category quiz: draws the quiz's question numbers at random
// without repetition, publishes the current one for its QuizScreen, readies
// that QuizScreen for each question, ends the quiz on the category's result
// screen and leads back to the category choice on the back key. One class
// serves the 26 drawer classes of the quiz table, each with its own current
// number (process_state.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "content/quiz_variant.hpp"
#include "engine/process_state.hpp"
#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace engine {

class CategoryDrawer : public platform::Component {
public:
    // A category row of content::quizVariants(); it must outlive the component.
    explicit CategoryDrawer(const content::QuizVariant& variant);

    void aleatorio();
    // The next number of the pool; 0, with the result screen requested, once the pool is used up.
    int32_t NumeroRandomico();

    const content::QuizVariant& variant() const { return variant_; }

private:
    void bind(platform::Binder& b) override;
    void start() override;
    void frame() override;
    void teardown() override;
    void focus(bool focused) override;
    void pause(bool paused) override;
    void RequestInterstitialAds();

    const content::QuizVariant& variant_;
    int32_t& current_;  // pergunta or perguntaadv of this drawer class
    QuizScreenStatics& quizScreen_;

    bool isPaused_ = false;
    std::array<platform::Object*, 4> bt_{};
    int valorMin_ = 1;
    int valorMax_ = 5;
    std::vector<int32_t> numerosJaSorteados_;  // numerosJaSorteadosadv in warning and auxiliary drawers
    std::optional<platform::MobileAds::Handle> interstitial_;
};

}  // namespace engine
