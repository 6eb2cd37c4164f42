/*
 * Stateless helpers that reach the ad services through the component's context: one returns the
 * handle of an interstitial whose loading has just been requested, the other may show an ad on
 * leaving.
 */
#include "engine/drawer_ads.hpp"

#include "platform/debug_log.hpp"

namespace engine {

platform::MobileAds::Handle requestQuizInterstitial(const platform::Context& ctx) {
    platform::MobileAds& ads = ctx.ads();
    platform::MobileAds::Handle interstitial = ads.createInterstitial(ctx.settings().interstitialUnit);
    ads.loadInterstitial(interstitial, platform::AdRequestBuilder{}.build());
    ctx.log().write("AD LOADED XXX");
    return interstitial;
}

void showLeavingAd(const platform::Context& ctx, bool isPaused) {
    platform::SecondAdNetwork& second = ctx.secondNetwork();
    if (second.isReady() && !isPaused) second.show();
}

}  // namespace engine
