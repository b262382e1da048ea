// Cost of the frame loop beyond the per-frame pass (pass_bench.cpp measures that against the
// floor). Targets: a frame with 100,000 pending timed routines (none due) at most 10 us, and at
// most 256 bytes per pending routine.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/runtime.h"

// Heap accounting for the routine benchmarks: every allocation of the program goes through
// here; the counts only move while `counting` is set.
namespace {
std::atomic<bool> counting{false};
std::atomic<long long> liveBytes{0};
std::atomic<long long> allocations{0};
std::atomic<size_t> lastSize{0};

void* allocate(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    liveBytes += static_cast<long long>(malloc_usable_size(p));
    ++allocations;
    lastSize = size;
  }
  return p;
}

void release(void* p) {
  if (p && counting.load(std::memory_order_relaxed)) liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

namespace {

using namespace sniper::engine;

// The smallest per-frame work a component can have.
class Ticker : public Component {
 public:
  void onUpdate() override { ++ticks; }
  long ticks = 0;
};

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

  counting = true;
  const long long before = liveBytes;
  allocations = 0;
  Routine one = owners[0]->sleep();  // its frame is the one allocation made here
  const size_t frameSize = lastSize;
  owners[0]->startRoutine(std::move(one));
  for (int i = 1; i < kRoutines; ++i) {
    Sleeper* s = owners[static_cast<size_t>(i % kOwners)];
    s->startRoutine(s->sleep());
  }
  const long long perRoutine = (liveBytes - before) / kRoutines;
  counting = false;

  long long frameAllocations = 0;
  for (auto _ : state) {
    counting = true;
    allocations = 0;
    rt.step();
    frameAllocations += allocations;
    counting = false;
  }
  state.counters["pending"] = static_cast<double>(rt.scheduler().pendingCount());
  state.counters["bytes_per_routine"] = static_cast<double>(perRoutine);
  state.counters["coroutine_frame_bytes"] = static_cast<double>(frameSize);
  state.counters["allocs_per_frame"] =
      static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithPendingRoutines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Heap bytes per scene object with one component: the object (name, transform, lists), its
// place among the roots, the component and its bookkeeping, averaged over 10,000. The floor's
// object is 16 bytes (floor.h). Target: at most 128.
void BM_HeapBytesPerObject(benchmark::State& state) {
  constexpr int kObjects = 10000;
  for (auto _ : state) {
    Runtime rt;
    rt.step();
    counting = true;
    const long long before = liveBytes;
    for (int i = 0; i < kObjects; ++i) rt.createObject("T").addComponent<Ticker>();
    const long long bytes = liveBytes - before;
    counting = false;
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / kObjects;
    state.counters["floor_bytes"] = 16;
  }
}
BENCHMARK(BM_HeapBytesPerObject)->Iterations(1)->Unit(benchmark::kMillisecond);

// The empty frame, for reading the two above.
void BM_EmptyFrame(benchmark::State& state) {
  Runtime rt;
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
