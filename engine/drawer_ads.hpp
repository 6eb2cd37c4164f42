// The ads that every question drawer asks for, category and exam alike.
#pragma once

#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace engine {

// Creates the quiz interstitial, asks it to load with a plain request and logs
// "AD LOADED XXX" at once; the outcome is not awaited and the ad is never shown.
platform::MobileAds::Handle requestQuizInterstitial(const platform::Context& ctx);

// Leaving a drawer's screen: the second network's ad, when one is ready and the app is not paused.
void showLeavingAd(const platform::Context& ctx, bool isPaused);

}  // namespace engine
