// A screen of the front end's own that shows what the display does with
// the app's kinds of content: texts in the four scripts, a long text shrunk
// into a small box, pictures present and missing, buttons enabled and not,
// and a scroll panel. Open it with --screen displaycheck.
#pragma once

#include "layouts/app_registries.hpp"
#include "platform/component.hpp"
#include "platform/layout.hpp"

namespace app {

inline constexpr const char* kDisplayCheckScreen = "displaycheck";

void addDisplayCheck(platform::LayoutRegistry& layouts, platform::ComponentRegistry& components);

// The app's screens and components with the display check added, as both programs run them.
layouts::AppRegistries withDisplayCheck();

}  // namespace app
