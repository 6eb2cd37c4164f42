// The main menu, the router and the exam length chooser read "lingua" and the
// menu writes "mutado" on every frame, so both must cost no more than a lookup.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/debug_log.hpp"
#include "platform/settings_store.hpp"

namespace {

// A store holding about as many keys as the app uses.
void fill(platform::SettingsStore& store) {
    for (int i = 0; i < 30; ++i) store.write("pontuacao" + std::to_string(i), i);
    store.write("lingua", 3);
    store.write("mutado", 0);
    store.commit();
}

void BM_SettingsStoreRead(benchmark::State& state) {
    platform::DebugLog log;
    platform::SettingsStore store(log);
    fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.read("lingua"));
}
BENCHMARK(BM_SettingsStoreRead);

// A changing value, so every write also marks the key dirty.
void BM_SettingsStoreWrite(benchmark::State& state) {
    platform::DebugLog log;
    platform::SettingsStore store(log);
    fill(store);
    int32_t value = 0;
    for (auto _ : state) {
        store.write("mutado", value);
        value ^= 1;
    }
    benchmark::DoNotOptimize(store.dirty());
}
BENCHMARK(BM_SettingsStoreWrite);

}  // namespace
