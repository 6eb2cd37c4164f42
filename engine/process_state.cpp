/*
 * Keeps one process-wide set of records, keyed by class name, and hands out references to them.
 * The set is built on first use with the embedded library's classes. Lookups throw rather than
 * create, so declareQuizClasses must run before a class that only another library has is looked
 * up.
 */
#include "engine/process_state.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include "content/content_library.hpp"

namespace engine {

namespace {

// The one place where the app's class-wide fields live.
struct ProcessState {
    // Map nodes stay put when others are inserted, so references handed out earlier survive later
    // declarations.
    std::map<std::string, QuizScreenStatics, std::less<>> quizScreens;
    std::map<std::string, DrawerStatics, std::less<>> drawers;
    ExamStatics exam;

    void declare(const content::ContentLibrary& library) {
        for (const content::QuizVariant& v : library.quizVariants()) {
            // try_emplace leaves an existing record untouched, so declaring a library again in
            // mid-run resets no counter.
            quizScreens.try_emplace(v.quizScreenClass);
            if (!v.isExam()) drawers.try_emplace(v.drawerClass);
        }
    }

    ProcessState() { declare(content::ContentLibrary::embedded()); }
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

void declareQuizClasses(const content::ContentLibrary& library) { state().declare(library); }

void clearQuizStatics() {
    // In place: components hold references to the records.
    ProcessState& s = state();
    for (auto& [name, statics] : s.quizScreens) statics = QuizScreenStatics{};
    for (auto& [name, statics] : s.drawers) statics = DrawerStatics{};
    s.exam = ExamStatics{};
}

}  // namespace engine
