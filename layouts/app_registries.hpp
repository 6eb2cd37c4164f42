// Every screen layout and component class of the app, registered by name.
#pragma once

#include "platform/component.hpp"
#include "platform/layout.hpp"

namespace layouts {

struct AppRegistries {
    platform::LayoutRegistry layouts;
    platform::ComponentRegistry components;
};

// Built once for the process.
const AppRegistries& appRegistries();

// The screen the app opens on.
inline constexpr const char* kFirstScreen = "splash";

// One per screen family; each registers the screens it builds.
void addShellLayouts(platform::LayoutRegistry& registry);
void addQuizLayouts(platform::LayoutRegistry& registry);
void addExamLayouts(platform::LayoutRegistry& registry);
void addCatalogueLayouts(platform::LayoutRegistry& registry);

}  // namespace layouts
