#include "layouts/app_registries.hpp"

namespace layouts {

void addCatalogueLayouts(platform::LayoutRegistry&) {}

}  // namespace layouts
