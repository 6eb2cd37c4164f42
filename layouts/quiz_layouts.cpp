#include "layouts/app_registries.hpp"

namespace layouts {

void addQuizLayouts(platform::LayoutRegistry&) {}

}  // namespace layouts
