/*
 * Fills the registry from one table that pairs each layout name with a factory. The two templates
 * give the factories one signature, whether or not the class takes the library.
 */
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

using Library = content::ContentLibrary;

// Ignores the library, but must accept it to fit the table's pointer type.
template <class T>
std::unique_ptr<platform::Component> make(const Library&) {
    return std::make_unique<T>();
}

// Those that follow the edition read it from the library.
template <class T>
std::unique_ptr<platform::Component> withLibrary(const Library& library) {
    return std::make_unique<T>(library);
}

// The class names that layouts use, and the type behind each.
const std::pair<const char*, std::unique_ptr<platform::Component> (*)(const Library&)> kClasses[] = {
    {"linguagem", withLibrary<Linguagem>},
    {"linguasistema", withLibrary<Linguasistema>},
    {"carregatela", withLibrary<Carregatela>},
    {"splash", make<Splash>},
    {"Audio", make<Audio>},
    {"scale", make<Scale>},
    {"Appid", make<Appid>},
    {"Ads", make<Ads>},
    {"Banner", make<Banner>},
};

}  // namespace

// The closure copies the factory pointer but holds the library by reference, and passes it on when
// a component is made.
void registerShellComponents(platform::ComponentRegistry& registry, const content::ContentLibrary& library) {
    for (const auto& [name, factory] : kClasses) registry.add(name, [factory, &library] { return factory(library); });
}

// Also forgets the music keeper, so the next Audio created takes its place.
void resetProcessState() { shellProcessState() = {}; }

}  // namespace shell
