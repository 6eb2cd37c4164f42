#pragma once

#include "platform/component.hpp"

namespace engine {

// The 34 QuizScreens, the 26 category drawers and the five ResultScreens.
void registerQuizComponents(platform::ComponentRegistry& registry);
// The exam chooser and drawer, the category-choice stars and the catalogue.
void registerExamComponents(platform::ComponentRegistry& registry);

}  // namespace engine
