// Heap bytes a live scene object costs: the object (names, transform, lists), its place among
// the roots and in the per-frame list, its components and their bookkeeping. The floor is the
// 16-byte object of floor.h, one virtual call's worth of state. Target: at most 128 bytes for
// an object with one component.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "countdown.h"
#include "floor.h"
#include "heap_count.h"
#include "platform/engine/component_memory.h"
#include "platform/engine/runtime.h"

namespace {

using namespace sniper::engine;
using sniper::bench::Countdown;

constexpr int kObjects = 10000;
// Scene names repeat: a level is full of "Sedan" and "Enemy".
const char* const kNames[] = {"Sedan", "Enemy", "Pedestrian", "StreetLamp"};

// Counts what `make` adds to the heap and to component memory (which holds objects and
// components, each block its size rounded to 16 bytes), with the frame after it (first-frame
// calls, per-frame lists), per object.
template <class F>
sniper::bench::HeapCount perObject(Runtime& rt, F&& make) {
  const size_t blocksBefore = componentMemoryInUse();
  sniper::bench::startHeapCount();
  make();
  rt.step();
  sniper::bench::HeapCount count = sniper::bench::stopHeapCount();
  count.bytes = (count.bytes + static_cast<long long>(componentMemoryInUse() - blocksBefore)) / kObjects;
  count.allocations /= kObjects;
  return count;
}

// The object alone (with its place among the roots), then its first component (with its
// per-frame entry): together the row's bytes per object. Then a second component on each.
void BM_HeapBytesPerObject(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt;
    rt.step();
    std::vector<GameObject*> objects;
    objects.reserve(kObjects);
    const auto bare = perObject(rt, [&] {
      for (int i = 0; i < kObjects; ++i) objects.push_back(&rt.createObject(kNames[i % std::size(kNames)]));
    });
    const auto first = perObject(rt, [&] {
      for (GameObject* o : objects) o->addComponent<Countdown>();
    });
    const auto second = perObject(rt, [&] {
      for (GameObject* o : objects) o->addComponent<Countdown>();
    });
    state.counters["bytes_per_object"] = static_cast<double>(bare.bytes + first.bytes);
    state.counters["allocs_per_object"] = static_cast<double>(bare.allocations + first.allocations);
    state.counters["of_which_object"] = static_cast<double>(bare.bytes);
    state.counters["of_which_component"] = static_cast<double>(first.bytes);
    state.counters["bytes_per_component"] = static_cast<double>(second.bytes);
    state.counters["allocs_per_component"] = static_cast<double>(second.allocations);
    state.counters["floor_bytes"] = sizeof(sniper::bench::FloorCountdown);
    state.counters["sizeof_object"] = sizeof(GameObject);
    state.counters["sizeof_state"] = sizeof(ComponentState);
    state.counters["sizeof_component"] = sizeof(Countdown);
  }
}
BENCHMARK(BM_HeapBytesPerObject)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
