#include "layouts/app_registries.hpp"

namespace layouts {

void addShellLayouts(platform::LayoutRegistry&) {}

}  // namespace layouts
