#pragma once

#include "content/content_library.hpp"
#include "platform/component.hpp"

namespace engine {

// The QuizScreens and category drawers of the library's quiz table and the five ResultScreens.
// The library must outlive the registry's components.
void registerQuizComponents(platform::ComponentRegistry& registry,
                            const content::ContentLibrary& library = content::ContentLibrary::embedded());
// The exam chooser and drawer, the category-choice stars and the catalogue.
void registerExamComponents(platform::ComponentRegistry& registry,
                            const content::ContentLibrary& library = content::ContentLibrary::embedded());

// Clears the process-wide fields of the quiz classes, as a restart of the app would.
void resetProcessState();

}  // namespace engine
