// Costs that must stay proportional to the work as the world grows, each beside its yardstick.
// Targets on the development machine (medians of the repetitions):
//   destroying one object among 1,000 or 100,000 live ones  at most 1 us, alike at both sizes
//   tearing down a scene of 100,000 objects                  at most 50 ms, linear in the size
//   loading the mission fixture's GamePlay scene             at most 1 ms
//   a flat scene of 10,000 objects, a path reference each    at most 20 ms beyond parsing
//   a component with nothing to do                           out of the per-frame calls
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "countdown.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/yaml_events.h"

namespace {

using namespace sniper::engine;
using sniper::bench::Clock;
using sniper::bench::Countdown;
using sniper::bench::secondsSince;
namespace fs = std::filesystem;
// A scene object's component with no per-frame work, as most of a scene's are.
class Still : public Component {
 public:
  int value = 0;
};

// Refers to another object by path, as most scene fields that link objects do.
class PathHolder : public Component {
 public:
  Ref<GameObject> Target;
  static void bind(TypeBuilder<PathHolder>& t) {
    using Self = PathHolder;
    t.field(SNIPER_M(Target));
  }
};

}  // namespace

SNIPER_REGISTER_COMPONENT(PathHolder)

namespace {

// ---- destruction ----

// `live` objects, half at the scene root and half under one parent, then one more object
// destroyed per iteration (alternately a root and a child) and the frame that settles it.
void BM_DestroyOneObject(benchmark::State& state) {
  const auto live = static_cast<int>(state.range(0));
  Runtime rt;
  GameObject& group = rt.createObject("Group");
  for (int i = 0; i < live; ++i) (i % 2 ? rt.createObject("Root") : rt.createObject("Child", &group)).addComponent<Still>();
  rt.step();
  bool underGroup = false;
  for (auto _ : state) {
    GameObject& victim = underGroup ? rt.createObject("Victim", &group) : rt.createObject("Victim");
    underGroup = !underGroup;
    victim.addComponent<Countdown>();
    rt.step();
    const auto start = Clock::now();
    rt.destroy(victim);
    rt.step();
    state.SetIterationTime(secondsSince(start));
  }
  state.counters["live"] = live;
}
BENCHMARK(BM_DestroyOneObject)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The runtime's teardown of `count` objects with a per-frame component each, half at the
// scene root and half under one parent.
void BM_TearDownScene(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto rt = std::make_unique<Runtime>();
    GameObject& group = rt->createObject("Group");
    for (int i = 1; i < count; ++i)
      (i % 2 ? rt->createObject("Root") : rt->createObject("Child", &group)).addComponent<Countdown>();
    rt->step();
    const auto start = Clock::now();
    rt.reset();
    state.SetIterationTime(secondsSince(start));
  }
  state.counters["objects"] = count;
}
BENCHMARK(BM_TearDownScene)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TearDownScene)->Arg(100000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the per-frame pass (against the floor: pass_bench.cpp) ----

// A frame over `count` per-frame components that all rest (nothing to do): what leaving the
// per-frame calls saves, beside BM_PassAgainstFloor at the same size.
void BM_RestingComponents(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Runtime rt;
  for (int i = 0; i < count; ++i) rt.createObject("C").addComponent<Countdown>().setUpdating(false);
  rt.step();
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_RestingComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- scene loading ----

// A data folder of its own for one benchmark, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    path_ = fs::temp_directory_path() / ("sniper-bench-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path kMissionContent = fs::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission";

// The whole scene change: the previous GamePlay torn down, the file read and built, the new
// scene's creation and activation callbacks.
void BM_LoadMissionScene(benchmark::State& state) {
  ScratchFolder data;
  Runtime rt({.contentDir = kMissionContent, .dataDir = data.path(), .echo = LogLevel::Error});
  rt.loadSceneNow("GamePlay");
  for (auto _ : state) rt.loadSceneNow("GamePlay");
  state.counters["bytes"] = static_cast<double>(fs::file_size(kMissionContent / "scenes/GamePlay.yaml"));
}
BENCHMARK(BM_LoadMissionScene)->Unit(benchmark::kMillisecond);

// Its parsing alone.
void BM_ParseMissionScene(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(readYamlDocument(kMissionContent / "scenes/GamePlay.yaml"));
}
BENCHMARK(BM_ParseMissionScene)->Unit(benchmark::kMillisecond);

// `count` root objects, each referring by path to the one half the scene away.
std::string flatScene(int count) {
  std::string text = "scene: Flat\nobjects:\n";
  for (int i = 0; i < count; ++i) {
    text += "  - name: Object" + std::to_string(i) + "\n    components:\n      - type: PathHolder\n";
    text += "        Target: /Object" + std::to_string((i + count / 2) % count) + "\n";
  }
  return text;
}

constexpr int kFlatObjects = 10000;

// Building the flat scene from its parsed document (its events, as a scene file is read): what
// loading costs beyond parsing, at two sizes to show it grows linearly.
void BM_BuildFlatScene(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Runtime rt({.echo = LogLevel::Error});
  const YamlDocument doc = *YamlDocument::parse(flatScene(count));
  for (auto _ : state) {
    const auto start = Clock::now();
    auto roots = SceneLoader(rt).buildFrom(doc, "Flat.yaml");
    state.SetIterationTime(secondsSince(start));
    state.PauseTiming();
    roots.clear();
    state.ResumeTiming();
  }
  state.counters["objects"] = count;
}
BENCHMARK(BM_BuildFlatScene)->Arg(1000)->Arg(kFlatObjects)->UseManualTime()->Unit(benchmark::kMillisecond);

// Its parsing alone.
void BM_ParseFlatScene(benchmark::State& state) {
  const std::string text = flatScene(kFlatObjects);
  for (auto _ : state) benchmark::DoNotOptimize(YamlDocument::parse(text));  // as scene files are read
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseFlatScene)->Unit(benchmark::kMillisecond);

}  // namespace
