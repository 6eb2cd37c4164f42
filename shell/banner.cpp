/*
 * The start step creates the view, keeps its handle and loads a test-device request into it;
 * teardown hides that view only if one was created.
 */
#include "shell/banner.hpp"

namespace shell {

void Banner::start() { RequestBanner(); }

void Banner::RequestBanner() {
    const platform::PlatformSettings& settings = ctx().settings();
    bannerView =
        ctx().ads().createBanner(settings.bannerUnit, platform::AdSize::banner, platform::AdPosition::topRight);
    platform::AdRequest request = platform::AdRequestBuilder().addTestDevice(settings.testDevice).build();
    ctx().ads().loadBanner(*bannerView, request);
}

void Banner::teardown() {
    if (bannerView) ctx().ads().hideBanner(*bannerView);
}

}  // namespace shell
