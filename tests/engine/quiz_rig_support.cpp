/*
 * Runs the quiz app's engine for tests with a clock, store, log and networks the test controls.
 * The constructor resets the process state and fills the layout and component registries; the
 * first call that needs the engine builds it over them. Input is then sent as taps or back-key
 * presses, time passes in steps of 1/60 second, and the lookups read what is visible.
 */
#include "content/quiz_variant.hpp"
#include "engine/register_engine.hpp"
#include "layouts/app_registries.hpp"
#include "layouts/widgets.hpp"
#include "quiz_rig.hpp"

namespace quiz_testing {

// Process state is reset first, so a static that a test sets before making its rig is lost.
QuizRig::QuizRig(RigOptions options) : second(debugLog, options.secondNetworkReady), random_(options.seed) {
    engine::resetProcessState();
    engine::registerQuizComponents(components_);
    layouts::addQuizLayouts(layouts_);
    if (options.choiceScreens)
        for (const content::QuizVariant& v : content::quizVariants()) {
            std::string name(v.backScreen);
            // The name is captured by value, because the builder runs after the loop's string is
            // gone.
            layouts_.add(name, [name] { return platform::Layout{name, layouts::screenRoot()}; });
        }
}

QuizRig::~QuizRig() = default;

platform::Engine& QuizRig::engine() {
    // Built on first use, so a test can still add layouts or store values after constructing the
    // rig.
    if (!engine_)
        engine_ =
            std::make_unique<platform::Engine>(platform::EngineServices{store, debugLog, clock, random_, audio_,
                                                                        pictures_, ads, second, analytics_, settings},
                                               layouts_, components_);
    return *engine_;
}

void QuizRig::open(std::string_view screen) { engine().open(screen); }

void QuizRig::frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock.advance(1.0 / 60);
        engine().runFrame();
    }
}

bool QuizRig::tap(std::string_view name) {
    const platform::Object* target = find(name);
    if (!target) return false;
    platform::Rect r = engine().absoluteRect(target);
    float x = r.x + r.w / 2, y = r.y + r.h / 2;
    // Decided before the tap, which may itself disable or hide the target. The tap is sent even
    // when something else covers the point.
    bool reached = engine().hitTest(x, y) == target && target->enabled();
    engine().tap(x, y);
    frames(1);
    return reached;
}

void QuizRig::back() { holdBack(1); }

void QuizRig::holdBack(int count) {
    // The key is down for count frames and up for one more, so the next call counts as a new
    // press.
    engine().setBackKey(true);
    frames(count);
    engine().setBackKey(false);
    frames(1);
}

const platform::Object* QuizRig::find(std::string_view name) { return engine().findVisible(name); }

std::string QuizRig::text(std::string_view name) {
    const platform::Object* o = find(name);
    return o ? o->text() : "<" + std::string(name) + " not shown>";
}

platform::Color QuizRig::colour(std::string_view name) {
    const platform::Object* o = find(name);
    return o ? o->color() : platform::Color{-1, -1, -1, -1};
}

}  // namespace quiz_testing
