// Every screen layout and component class of the app, registered by name.
#pragma once

#include "content/content_library.hpp"
#include "platform/component.hpp"
#include "platform/layout.hpp"

namespace layouts {

struct AppRegistries {
    platform::LayoutRegistry layouts;
    platform::ComponentRegistry components;
};

// The app on the embedded library, built once for the process.
const AppRegistries& appRegistries();
// The app on another library, which must outlive the registries' layouts and components.
AppRegistries makeAppRegistries(const content::ContentLibrary& library);

// The screen the app opens on.
inline constexpr const char* kFirstScreen = "splash";

// One per screen family; each registers the screens it builds.
using content::ContentLibrary;
void addShellLayouts(platform::LayoutRegistry& registry, const ContentLibrary& library = ContentLibrary::embedded());
void addQuizLayouts(platform::LayoutRegistry& registry, const ContentLibrary& library = ContentLibrary::embedded());
void addExamLayouts(platform::LayoutRegistry& registry, const ContentLibrary& library = ContentLibrary::embedded());
void addCatalogueLayouts(platform::LayoutRegistry& registry,
                         const ContentLibrary& library = ContentLibrary::embedded());

}  // namespace layouts
