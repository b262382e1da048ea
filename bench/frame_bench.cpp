// Cost of the frame loop beyond the per-frame pass (pass_bench.cpp measures that against the
// floor). Targets: a frame with 100,000 pending timed routines (none due) at most 10 us, and at
// most 256 bytes per pending routine.
#include <benchmark/benchmark.h>

#include <vector>

#include "heap_count.h"
#include "platform/engine/runtime.h"

namespace {

using namespace sniper::engine;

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
