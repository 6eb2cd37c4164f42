#include "shell/register_shell.hpp"

#include <memory>
#include <utility>

#include "shell/ads_startup.hpp"
#include "shell/banner.hpp"
#include "shell/first_run_edition.hpp"
#include "shell/main_menu.hpp"
#include "shell/music_keeper.hpp"
#include "shell/process_state.hpp"
#include "shell/pulse.hpp"
#include "shell/screen_router.hpp"
#include "shell/splash.hpp"

namespace shell {

namespace {

template <class T>
std::unique_ptr<platform::Component> make() {
    return std::make_unique<T>();
}

// The class names that layouts use, and the type behind each.
const std::pair<const char*, platform::ComponentRegistry::Factory> kClasses[] = {
    {"linguagem", make<Linguagem>},
    {"linguasistema", make<Linguasistema>},
    {"carregatela", make<Carregatela>},
    {"splash", make<Splash>},
    {"Audio", make<Audio>},
    {"scale", make<Scale>},
    {"Appid", make<Appid>},
    {"Ads", make<Ads>},
    {"Banner", make<Banner>},
};

}  // namespace

void registerShellComponents(platform::ComponentRegistry& registry) {
    for (const auto& [name, factory] : kClasses) registry.add(name, factory);
}

void resetProcessState() { shellProcessState() = {}; }

}  // namespace shell
