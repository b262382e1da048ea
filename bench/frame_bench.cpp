// Cost of the frame loop. Targets: a frame with 10,000 ticking components at most 30 us and
// within twice a plain loop making one virtual call per object; a frame with 100,000 pending
// timed routines (none due) at most 10 us, and at most 256 bytes per pending routine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "heap_count.h"
#include "platform/engine/runtime.h"

namespace {

using namespace sniper::engine;

// The smallest per-frame work a component can have.
class Ticker : public Component {
 public:
  void onUpdate() override { ++ticks; }
  long ticks = 0;
};

constexpr int kTickers = 10000;

void BM_FrameWithTickingComponents(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < kTickers; ++i) rt.createObject("T").addComponent<Ticker>();
  rt.step();  // first frames
  for (auto _ : state) rt.step();
  state.counters["components"] = kTickers;
}
BENCHMARK(BM_FrameWithTickingComponents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The yardstick: one virtual call per heap object, nothing else.
struct Tickable {
  virtual ~Tickable() = default;
  virtual void tick() = 0;
};
struct PlainTicker : Tickable {
  void tick() override { ++ticks; }
  long ticks = 0;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Tickable>> objects;
  std::vector<std::unique_ptr<std::string>> between;  // keeps the objects apart on the heap, as a scene does
  for (int i = 0; i < kTickers; ++i) {
    objects.push_back(std::make_unique<PlainTicker>());
    between.push_back(std::make_unique<std::string>(64, 'x'));
  }
  for (auto _ : state) {
    for (const auto& o : objects) o->tick();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same plain loop over the engine's own components: what their heap layout costs alone,
// without the frame loop around it.
void BM_PlainLoopOverEngineComponents(benchmark::State& state) {
  Runtime rt;
  std::vector<Component*> components;
  for (int i = 0; i < kTickers; ++i) components.push_back(&rt.createObject("T").addComponent<Ticker>());
  for (auto _ : state) {
    for (Component* c : components) c->onUpdate();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoopOverEngineComponents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Owns routines that wait far beyond any run.
class Sleeper : public Component {
 public:
  Routine sleep() { co_await WaitSeconds{1e9}; }
};

constexpr int kRoutines = 100000;
constexpr int kOwners = 1000;

void BM_FrameWithPendingRoutines(benchmark::State& state) {
  Runtime rt;
  std::vector<Sleeper*> owners;
  for (int i = 0; i < kOwners; ++i) owners.push_back(&rt.createObject("S").addComponent<Sleeper>());
  rt.step();

  sniper::bench::startHeapCount();
  Routine one = owners[0]->sleep();  // its frame is the one allocation made here
  const size_t frameSize = sniper::bench::heapCountSoFar().lastSize;
  owners[0]->startRoutine(std::move(one));
  for (int i = 1; i < kRoutines; ++i) {
    Sleeper* s = owners[static_cast<size_t>(i % kOwners)];
    s->startRoutine(s->sleep());
  }
  const long long perRoutine = sniper::bench::stopHeapCount().bytes / kRoutines;

  long long frameAllocations = 0;
  for (auto _ : state) {
    sniper::bench::startHeapCount();
    rt.step();
    frameAllocations += sniper::bench::stopHeapCount().allocations;
  }
  state.counters["pending"] = static_cast<double>(rt.scheduler().pendingCount());
  state.counters["bytes_per_routine"] = static_cast<double>(perRoutine);
  state.counters["coroutine_frame_bytes"] = static_cast<double>(frameSize);
  state.counters["allocs_per_frame"] =
      static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithPendingRoutines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The empty frame, for reading the two above.
void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt;
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
