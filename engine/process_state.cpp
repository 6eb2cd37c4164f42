#include "engine/process_state.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include "content/quiz_variant.hpp"

namespace engine {

namespace {

// The one place where the app's class-wide fields live.
struct ProcessState {
    std::map<std::string_view, QuizScreenStatics, std::less<>> quizScreens;
    std::map<std::string_view, DrawerStatics, std::less<>> drawers;
    ExamStatics exam;

    ProcessState() {
        for (const content::QuizVariant& v : content::quizVariants()) {
            quizScreens.emplace(v.quizScreenClass, QuizScreenStatics{});
            if (!v.isExam()) drawers.emplace(v.drawerClass, DrawerStatics{});
        }
    }
};

ProcessState& state() {
    static ProcessState s;
    return s;
}

template <typename Map>
auto& record(Map& map, std::string_view name, const char* what) {
    auto it = map.find(name);
    if (it == map.end())
        throw std::invalid_argument("no " + std::string(what) + " class named \"" + std::string(name) + "\"");
    return it->second;
}

}  // namespace

QuizScreenStatics& quizScreenStatics(std::string_view quizScreenClass) {
    return record(state().quizScreens, quizScreenClass, "QuizScreen");
}

DrawerStatics& drawerStatics(std::string_view drawerClass) {
    return record(state().drawers, drawerClass, "category drawer");
}

ExamStatics& examStatics() { return state().exam; }

void clearQuizStatics() {
    // In place: components hold references to the records.
    ProcessState& s = state();
    for (auto& [name, statics] : s.quizScreens) statics = QuizScreenStatics{};
    for (auto& [name, statics] : s.drawers) statics = DrawerStatics{};
    s.exam = ExamStatics{};
}

}  // namespace engine
