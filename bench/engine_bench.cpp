/*
 * Measures the engine's own cost per frame, with no drawing, on a screen of 200 objects that each
 * carry a component. The services and registries are set up first, then the screen is opened, and
 * only the loop is timed. Each pass writes a new number to the store, which all the components
 * read back during the frame.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/debug_log.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace {

using namespace platform;

// A component that does what a quiz component does every frame: read the store, set a text.
class Busy : public Component {
public:
    void bind(Binder& b) override { b.object("label", label_); }
    void frame() override {
        int v = ctx().store().read("pontuacaotemp");
        // The number grows by one per frame, so its parity flips and the text differs every time:
        // 1 gives "1/51", 2 gives "2/51".
        if (label_) label_->setText(v % 2 ? "1/51" : "2/51");
    }

private:
    Object* label_ = nullptr;
};

struct NoPictures : PictureCatalog {
    bool has(std::string_view) const override { return false; }
};

void BM_EngineFrameOf200ObjectsWithAComponentEach(benchmark::State& state) {
    DebugLog log;
    SettingsStore store(log);
    ManualClock clock;
    SeededRandom random(1);
    SilentAudio audio;
    NoPictures pictures;
    RecordingMobileAds ads(log);
    RecordingSecondNetwork second(log, false);
    RecordingAnalytics analytics(log, DependencyStatus::available, 0);
    LayoutRegistry layouts;
    ComponentRegistry components;
    components.add("Busy", [] { return std::make_unique<Busy>(); });
    layouts.add("busy", [] {
        Layout l;
        l.root.name = "root";
        l.root.rect = {0, 0, 720, 1280};
        for (int i = 0; i < 200; ++i) {
            LayoutNode n;
            char name[16];
            std::snprintf(name, sizeof name, "o%d", i);
            n.name = name;
            n.kind = i % 2 ? ObjectKind::text : ObjectKind::button;
            // Ten columns of 72 and twenty rows of 64 fill 720 by 1280 exactly. The row uses
            // integer division: object 137 lands at x = 7 * 72 = 504, y = 13 * 64 = 832.
            n.rect = {float(i % 10) * 72, float(i / 10) * 64, 72, 64};
            // Binds each component to its own node, so the name must be set before this line.
            n.components.push_back(ComponentSpec{"Busy", {{"label", n.name}}, {}});
            l.root.children.push_back(std::move(n));
        }
        return l;
    });
    Engine engine(EngineServices{store, log, clock, random, audio, pictures, ads, second, analytics, {}, DeviceLanguage::english},
                  layouts, components);
    engine.open("busy");
    int i = 0;
    for (auto _ : state) {
        // The store write and the clock step are timed along with the frame.
        store.write("pontuacaotemp", ++i);
        clock.advance(1.0 / 60);
        engine.runFrame();
    }
}
BENCHMARK(BM_EngineFrameOf200ObjectsWithAComponentEach);

}  // namespace
