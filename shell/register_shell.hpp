#pragma once

#include "content/content_library.hpp"
#include "platform/component.hpp"

namespace shell {

// linguagem, linguasistema, carregatela, splash, Audio, scale, Appid, Ads, Banner.
// The library must outlive the registry's components.
void registerShellComponents(platform::ComponentRegistry& registry,
                             const content::ContentLibrary& library = content::ContentLibrary::embedded());

// Clears the process-wide fields of the shell classes, as a restart of the app would.
void resetProcessState();

}  // namespace shell
