/*
 * Fills the registry with factories that build the quiz components by class name, with the quiz
 * table deciding which names exist and which row each component gets.
 */
#include <memory>
#include <string>

#include "engine/category_drawer.hpp"
#include "engine/process_state.hpp"
#include "engine/quiz_screen.hpp"
#include "engine/register_engine.hpp"
#include "engine/result_screen.hpp"

namespace engine {

void registerQuizComponents(platform::ComponentRegistry& registry, const content::ContentLibrary& library) {
    // Comes first because the QuizScreen constructor looks up its record and throws for a name not
    // declared.
    declareQuizClasses(library);
    // The class names are those of the quiz table; one C++ class per family.
    for (const content::QuizVariant& v : library.quizVariants()) {
        // The factories keep this address, not a copy, so the table's rows must stay in place.
        const content::QuizVariant* row = &v;
        registry.add(v.quizScreenClass, [row, &library] { return std::make_unique<QuizScreen>(*row, library); });
        if (!v.isExam())
            registry.add(v.drawerClass, [row] { return std::make_unique<CategoryDrawer>(*row); });
    }
    for (std::string_view name : resultScreens())
        registry.add(std::string(name), [name, &library] { return std::make_unique<ResultScreen>(name, library); });
}

void resetProcessState() { clearQuizStatics(); }

}  // namespace engine
