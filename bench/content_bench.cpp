// Cost of entering the mission scene of the default content, which holds every main-story,
// daily and training mission side by side. Target: at most 20 ms per load (the scene is built
// from its file and its templates, goes live, and the previous copy is torn down).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"

namespace {

void BM_LoadGamePlayWithEveryMission(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("sniper-bench-" + std::to_string(::getpid()));
  {
    sniper::engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "content", .dataDir = data,
                                .echo = sniper::engine::LogLevel::Error});
    // The briefing path of the last main-story mission: the controller prepares it at creation.
    rt.store().setInt("Tutorial", 1);
    rt.store().setInt("CurrentLevel", 13);
    rt.store().setInt("P_Type", 2);
    rt.loadSceneNow("GamePlay");
    for (auto _ : state) rt.loadSceneNow("GamePlay");
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LoadGamePlayWithEveryMission)->Unit(benchmark::kMillisecond);

}  // namespace
