/*
 * Collects the component classes and screen layouts of one library in a single AppRegistries;
 * appRegistries() builds the embedded library's set on its first call and returns that same object
 * from then on.
 */
#include "layouts/app_registries.hpp"

#include "engine/register_engine.hpp"
#include "shell/register_shell.hpp"

namespace layouts {

AppRegistries makeAppRegistries(const content::ContentLibrary& library) {
    AppRegistries r;
    shell::registerShellComponents(r.components, library);
    engine::registerQuizComponents(r.components, library);
    engine::registerExamComponents(r.components, library);
    addShellLayouts(r.layouts, library);
    addQuizLayouts(r.layouts, library);
    addExamLayouts(r.layouts, library);
    addCatalogueLayouts(r.layouts, library);
    return r;
}

const AppRegistries& appRegistries() {
    static const AppRegistries registries = makeAppRegistries(content::ContentLibrary::embedded());
    return registries;
}

}  // namespace layouts
