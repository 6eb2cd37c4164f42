#include "layouts/app_registries.hpp"

#include "engine/register_engine.hpp"
#include "shell/register_shell.hpp"

namespace layouts {

const AppRegistries& appRegistries() {
    static const AppRegistries registries = [] {
        AppRegistries r;
        shell::registerShellComponents(r.components);
        engine::registerQuizComponents(r.components);
        engine::registerExamComponents(r.components);
        addShellLayouts(r.layouts);
        addQuizLayouts(r.layouts);
        addExamLayouts(r.layouts);
        addCatalogueLayouts(r.layouts);
        return r;
    }();
    return registries;
}

}  // namespace layouts
