#include <memory>
#include <string>

#include "content/content_library.hpp"
#include "content/quiz_variant.hpp"
#include "engine/category_drawer.hpp"
#include "engine/process_state.hpp"
#include "engine/quiz_screen.hpp"
#include "engine/register_engine.hpp"
#include "engine/result_screen.hpp"

namespace engine {

void registerQuizComponents(platform::ComponentRegistry& registry) {
    // The class names are those of the quiz table; one C++ class per family.
    for (const content::QuizVariant& v : content::quizVariants()) {
        const content::QuizVariant* row = &v;
        registry.add(std::string(v.quizScreenClass),
                     [row] { return std::make_unique<QuizScreen>(*row, content::ContentLibrary::embedded()); });
        if (!v.isExam())
            registry.add(std::string(v.drawerClass), [row] { return std::make_unique<CategoryDrawer>(*row); });
    }
    for (std::string_view name : resultScreens())
        registry.add(std::string(name), [name] { return std::make_unique<ResultScreen>(name); });
}

void resetProcessState() { clearQuizStatics(); }

}  // namespace engine
