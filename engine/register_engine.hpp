#pragma once

#include "platform/component.hpp"

namespace engine {

// The 34 QuizScreens, the 26 category drawers and the five ResultScreens.
void registerQuizComponents(platform::ComponentRegistry& registry);
// The exam chooser and drawer, the category-choice stars and the catalogue.
void registerExamComponents(platform::ComponentRegistry& registry);

// Clears the process-wide fields of the quiz classes, as a restart of the app would.
void resetProcessState();

}  // namespace engine
