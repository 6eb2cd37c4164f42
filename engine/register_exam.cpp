#include <memory>
#include <string>

#include "engine/exam_drawer.hpp"
#include "engine/exam_length_chooser.hpp"
#include "engine/register_engine.hpp"
#include "engine/sign_catalogue.hpp"
#include "engine/star_control.hpp"

namespace engine {

namespace {

// The class names that layouts use, one per class; each class serves every edition.
template <class T>
void add(platform::ComponentRegistry& registry, const content::ContentLibrary& library) {
    registry.add(std::string(T::kClassName), [&library] { return std::make_unique<T>(library); });
}

}  // namespace

void registerExamComponents(platform::ComponentRegistry& registry, const content::ContentLibrary& library) {
    add<ExamLengthChooser>(registry, library);
    add<ExamDrawer>(registry, library);
    add<CategoryStars>(registry, library);
    add<SignCatalogue>(registry, library);
}

}  // namespace engine
