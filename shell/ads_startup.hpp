// Appid and Ads: initialise the mobile-ads SDK at their start step, with the
// main and the second app identifier of the settings.
#pragma once

#include "platform/component.hpp"

namespace shell {

class Appid : public platform::Component {
public:
    void start() override;
};

class Ads : public platform::Component {
public:
    void start() override;
};

}  // namespace shell
