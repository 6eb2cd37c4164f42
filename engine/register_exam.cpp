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
void add(platform::ComponentRegistry& registry) {
    registry.add(std::string(T::kClassName), [] { return std::make_unique<T>(); });
}

}  // namespace

void registerExamComponents(platform::ComponentRegistry& registry) {
    add<ExamLengthChooser>(registry);
    add<ExamDrawer>(registry);
    add<CategoryStars>(registry);
    add<SignCatalogue>(registry);
}

}  // namespace engine
