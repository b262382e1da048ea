#pragma once
// Runs the timed routines of one runtime. Routines live in slots; a slot's generation changes
// whenever its routine ends, so stale wake-ups and ids are recognised and ignored.
#include <functional>
#include <queue>
#include <vector>

#include "platform/engine/routine.h"

namespace sniper::engine {

class Component;

class Scheduler {
 public:
  // Hears about an exception that escaped a routine of `owner` (the routine ends, the game goes on).
  using ErrorHandler = std::function<void(const Component& owner, const std::exception_ptr&)>;
  explicit Scheduler(ErrorHandler onError);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // What a stop takes: routines, pending invoke calls, or both.
  enum class Kind { Routine, Invoke, All };

  // Starts `routine` for `owner` and runs it up to its first wait.
  RoutineId start(Component& owner, Routine routine, Kind kind = Kind::Routine);
  // Ends one routine; an id of a routine that already ended changes nothing.
  void stop(RoutineId id);
  // Ends every routine of `owner` of the given kind.
  void stopAll(const Component& owner, Kind kind = Kind::All);
  bool running(RoutineId id) const;
  size_t pendingCount() const { return live_; }
  // The moment a wait started now counts from (scaled and real seconds).
  double scaledNow() const { return scaledNow_; }
  double realNow() const { return realNow_; }

  // Clock of the frame being run: scaled and real time at its start and at its end. Waits
  // started outside a routine count from the frame's start; after endFrame(), from its end.
  void beginFrame(double scaledStart, double scaledEnd, double realStart, double realEnd);
  void endFrame();
  // Resumes every routine whose wait is over, in order of due time then of waiting.
  void runDue();

  // Used by the awaitables.
  void waitScaled(uint32_t slot, double seconds);
  void waitReal(uint32_t slot, double seconds);
  void waitUntilTime(uint32_t slot, double time);
  void waitNextFrame(uint32_t slot);
  void waitCondition(uint32_t slot, void* awaiter, bool (*test)(void*));

 private:
  struct Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    uint32_t prevOfOwner = UINT32_MAX;  // the owner's routines form a list through the slots
    uint32_t nextOfOwner = UINT32_MAX;
    bool active = false;
    bool runningNow = false;
    bool cancelled = false;
    bool invoke = false;
  };
  struct Timed {
    double due;
    uint64_t order;
    uint32_t slot;
    uint32_t generation;
    bool operator>(const Timed& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<Timed>>;
  struct Waiting {
    uint32_t slot;
    uint32_t generation;
  };
  struct Conditional {
    uint32_t slot;
    uint32_t generation;
    void* awaiter;
    bool (*test)(void*);
  };

  void resume(uint32_t slot, double scaledNow, double realNow);
  void finish(uint32_t slot);
  void link(uint32_t slot, Component& owner);
  void unlink(uint32_t slot);
  bool current(uint32_t slot, uint32_t generation) const;
  void runTimed(TimedQueue& queue, double end, bool scaled);
  void push(TimedQueue& queue, uint32_t slot, double due);

  ErrorHandler onError_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  TimedQueue scaled_;
  TimedQueue real_;
  std::vector<Waiting> nextFrame_;
  std::vector<Conditional> conditions_;
  uint64_t order_ = 0;
  size_t live_ = 0;
  double scaledNow_ = 0, realNow_ = 0;  // the moment new waits count from
  double scaledEnd_ = 0, realEnd_ = 0;  // the end of the frame being run
};

template <class Condition>
void WaitUntil<Condition>::await_suspend(Routine::Handle h) {
  h.promise().scheduler->waitCondition(h.promise().slot, this, [](void* self) {
    return static_cast<WaitUntil*>(self)->condition();
  });
}

}  // namespace sniper::engine
