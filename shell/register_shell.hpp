#pragma once

#include "platform/component.hpp"

namespace shell {

// linguagem, linguasistema, carregatela, splash, Audio, scale, Appid, Ads, Banner.
void registerShellComponents(platform::ComponentRegistry& registry);

}  // namespace shell
