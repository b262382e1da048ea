// The per-frame pass and the per-frame list against the floor (floor.h), in the same run.
// Targets (medians of the repetitions):
//   a frame over 10,000 or 100,000 per-frame components   at most 1.5x the floor (`ratio`)
//   destroying and making one per-frame object             at most 0.5 us, among 100,000 at
//                                                          most twice the cost among 1,000
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>

#include "floor.h"
#include "countdown.h"
#include "platform/engine/runtime.h"

namespace {

using namespace sniper::engine;
using sniper::bench::Clock;
using sniper::bench::Countdown;
using sniper::bench::secondsSince;
// One engine frame over `count` components, then one pass of the floor over as many objects;
// the reported time is the engine's, `ratio` engine over floor.
void BM_PassAgainstFloor(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  Runtime rt;
  for (size_t i = 0; i < count; ++i) rt.createObject("C").addComponent<Countdown>();
  rt.step();  // first frames
  sniper::bench::Floor floor(count);
  double engine = 0, floorTime = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    rt.step();
    const double frame = secondsSince(start);
    start = Clock::now();
    floor.tick(1.0f / 60);
    floorTime += secondsSince(start);
    engine += frame;
    state.SetIterationTime(frame);
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floorTime / rounds * 1e6;
  state.counters["ratio"] = engine / floorTime;
}
BENCHMARK(BM_PassAgainstFloor)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Takes part in the physics step only, so with time stopped its list is kept but never walked.
class Stepper : public Component {
 public:
  void onFixedUpdate() override { ++steps; }
  int steps = 0;
};

// `live` objects whose components are in a per-frame list; each iteration makes one more and
// destroys the oldest (its entry long cold), and runs the frame that lists the one and unlists
// the other. Time stands still, so the list itself is not walked.
void BM_DestroyAndMakeListedObject(benchmark::State& state) {
  const auto live = static_cast<size_t>(state.range(0));
  Runtime rt;
  rt.time().setTimeScale(0);
  std::deque<GameObject*> objects;
  for (size_t i = 0; i < live; ++i) {
    objects.push_back(&rt.createObject("Listed"));
    objects.back()->addComponent<Stepper>();
  }
  rt.step();
  for (auto _ : state) {
    GameObject& made = rt.createObject("Listed");
    made.addComponent<Stepper>();
    objects.push_back(&made);
    rt.destroy(*objects.front());
    objects.pop_front();
    rt.step();
  }
  state.counters["live"] = static_cast<double>(live);
}
BENCHMARK(BM_DestroyAndMakeListedObject)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The same frame with nothing made or destroyed: the share of the row above that is the frame.
void BM_FrameBeside(benchmark::State& state) {
  Runtime rt;
  rt.time().setTimeScale(0);
  for (int i = 0; i < 100000; ++i) rt.createObject("Listed").addComponent<Stepper>();
  rt.step();
  for (auto _ : state) rt.step();
}
BENCHMARK(BM_FrameBeside)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
