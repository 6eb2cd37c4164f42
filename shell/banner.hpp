// Banner: a standard banner at the top right while its screen is shown.
// Every load of the screen creates and loads a new banner view; leaving the
// screen hides it.
#pragma once

#include <optional>

#include "platform/ads.hpp"
#include "platform/component.hpp"

namespace shell {

class Banner : public platform::Component {
public:
    void start() override;

private:
    void teardown() override;
    void RequestBanner();

    std::optional<platform::MobileAds::Handle> bannerView;
};

}  // namespace shell
