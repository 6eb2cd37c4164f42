#pragma once

#include "platform/component.hpp"

namespace shell {

// linguagem, linguasistema, carregatela, splash, Audio, scale, Appid, Ads, Banner.
void registerShellComponents(platform::ComponentRegistry& registry);

// Clears the process-wide fields of the shell classes, as a restart of the app would.
void resetProcessState();

}  // namespace shell
