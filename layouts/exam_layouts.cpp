#include "layouts/app_registries.hpp"

namespace layouts {

void addExamLayouts(platform::LayoutRegistry&) {}

}  // namespace layouts
