// What a quiz costs: a frame of a quiz screen, and parsing every content file at start-up.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/content_library.hpp"
#include "engine/process_state.hpp"
#include "engine/register_engine.hpp"
#include "layouts/app_registries.hpp"
#include "platform/debug_log.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace {

using namespace platform;

struct EveryPicture : PictureCatalog {
    bool has(std::string_view name) const override { return !name.empty(); }
};

// The real Brazil regulatory quiz screen on memory-only services.
struct QuizScreenRun {
    DebugLog log;
    SettingsStore store{log};
    ManualClock clock;
    SeededRandom random{1};
    SilentAudio audio;
    EveryPicture pictures;
    RecordingMobileAds ads{log};
    RecordingSecondNetwork second{log, false};
    RecordingAnalytics analytics{log, DependencyStatus::available, 0};
    std::unique_ptr<Engine> engine;

    QuizScreenRun() {
        engine::resetProcessState();
        const layouts::AppRegistries& app = layouts::appRegistries();
        engine = std::make_unique<Engine>(
            EngineServices{store, log, clock, random, audio, pictures, ads, second, analytics, PlatformSettings{}},
            app.layouts, app.components);
        engine->open("quizregula");
        frame();
    }
    void frame() {
        clock.advance(1.0 / 60);
        engine->runFrame();
    }
};

// The steady frame while a question is on screen: counters, score and best score.
void BM_QuizScreenFrameWithQuestionShown(benchmark::State& state) {
    QuizScreenRun run;
    for (auto _ : state) run.frame();
    run.log.takeNew();
}
BENCHMARK(BM_QuizScreenFrameWithQuestionShown);

// The frame that lays a new question out: picture, grid and the deal of four rows.
void BM_QuizScreenFrameLayingOutAQuestion(benchmark::State& state) {
    QuizScreenRun run;
    engine::QuizScreenStatics& statics = engine::quizScreenStatics("perguntasRegulamentacao");
    int32_t& current = engine::drawerStatics("AleatorioRegulamentacao").pergunta;
    int n = 0;
    for (auto _ : state) {
        current = 1 + n++ % 51;
        statics.perguntou = 0;
        statics.numerosJaSorteados.clear();
        run.frame();
    }
}
BENCHMARK(BM_QuizScreenFrameLayingOutAQuestion);

// Start-up: every edition's banks, exams and catalogues parsed and checked.
void BM_ContentLibraryParseAllEmbeddedFiles(benchmark::State& state) {
    std::vector<content::EmbeddedFile> files;
    for (auto [path, text] : content::embeddedFiles()) files.push_back({path, text});
    for (auto _ : state) {
        content::ContentLibrary library(files);
        benchmark::DoNotOptimize(&library);
    }
    state.SetLabel(std::to_string(files.size()) + " files");
}
BENCHMARK(BM_ContentLibraryParseAllEmbeddedFiles)->Unit(benchmark::kMillisecond);

}  // namespace
