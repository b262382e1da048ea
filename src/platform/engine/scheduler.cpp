/*
 * Runs components' coroutines across frames. Each routine occupies a slot; when it awaits, its
 * slot and generation go into a queue for scaled time, real time, the next frame or a condition,
 * and runDue resumes those that are ready. Entries are not removed when a routine ends: its slot's
 * generation changes, and stale entries are skipped when met. A frame calls beginFrame to set the
 * time span, runDue, then endFrame.
 */
#include "platform/engine/scheduler.h"

#include "platform/engine/component.h"

namespace sniper::engine {

namespace {
// Frame times are sums of binary fractions; a wait due "exactly" at a frame's end must not
// slip to the next frame through rounding.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// The promise's scheduler and slot are filled in by start before the first resume, so a routine
// can await only once started that way.
void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitScaled(h.promise().slot, seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitReal(h.promise().slot, seconds);
}
void WaitUntilTime::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitUntilTime(h.promise().slot, time);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().scheduler->waitNextFrame(h.promise().slot);
}

Scheduler::Scheduler(ErrorHandler onError)
    : onError_(std::move(onError)) {}

Scheduler::~Scheduler() {
  for (Slot& s : slots_)
    if (s.active) s.handle.destroy();
}

// Takes over the coroutine and runs it at once, up to its first wait. It may therefore have
// finished by the time its id is returned.
RoutineId Scheduler::start(Component& owner, Routine routine, Kind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.handle = routine.release();
  s.handle.promise().scheduler = this;
  s.handle.promise().slot = index;
  s.active = true;
  s.cancelled = false;
  s.invoke = kind == Kind::Invoke;
  ++live_;
  link(index, owner);
  // Taken before resume, which may finish the routine and advance the generation, or grow slots_
  // and leave `s` dangling.
  const RoutineId id{index, s.generation};
  resume(index, scaledNow_, realNow_);
  return id;
}

// A cancelled routine that is still on the call stack already counts as gone.
bool Scheduler::current(uint32_t slot, uint32_t generation) const {
  return slot < slots_.size() && slots_[slot].active && slots_[slot].generation == generation &&
         !slots_[slot].cancelled;
}

bool Scheduler::running(RoutineId id) const { return current(id.slot, id.generation); }

void Scheduler::stop(RoutineId id) {
  if (!current(id.slot, id.generation)) return;
  Slot& s = slots_[id.slot];
  if (s.runningNow)
    s.cancelled = true;  // it is on the call stack; it ends when it next suspends
  else
    finish(id.slot);
}

void Scheduler::stopAll(const Component& owner, Kind kind) {
  uint32_t index = owner.state().routineHead;
  while (index != UINT32_MAX) {
    // Read first, because stop may finish the slot and unlink it.
    const uint32_t next = slots_[index].nextOfOwner;
    const bool invoke = slots_[index].invoke;
    if (kind == Kind::All || invoke == (kind == Kind::Invoke)) stop({index, slots_[index].generation});
    index = next;
  }
}

// Puts the slot at the front of its owner's doubly linked list. Links are indexes, with UINT32_MAX
// as the end, so they stay valid when slots_ grows.
void Scheduler::link(uint32_t slot, Component& owner) {
  Slot& s = slots_[slot];
  s.owner = &owner;
  s.prevOfOwner = UINT32_MAX;
  s.nextOfOwner = owner.state().routineHead;
  if (owner.state().routineHead != UINT32_MAX) slots_[owner.state().routineHead].prevOfOwner = slot;
  owner.state().routineHead = slot;
}

void Scheduler::unlink(uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.prevOfOwner != UINT32_MAX)
    slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
  else
    s.owner->state().routineHead = s.nextOfOwner;
  if (s.nextOfOwner != UINT32_MAX) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
  s.owner = nullptr;
}

void Scheduler::finish(uint32_t slot) {
  Slot& s = slots_[slot];
  // The error and owner are copied out first: destroy frees the promise, and unlink clears the
  // owner.
  std::exception_ptr error = s.handle.promise().error;
  const Component* owner = s.owner;
  s.handle.destroy();
  s.handle = {};
  unlink(slot);
  s.active = false;
  s.cancelled = false;
  // Makes ids and queue entries that still name this slot stale before it is reused.
  ++s.generation;
  free_.push_back(slot);
  --live_;
  // Called last, when the slot is already free and the bookkeeping is complete.
  if (error && onError_) onError_(*owner, error);
}

void Scheduler::resume(uint32_t slot, double scaledNow, double realNow) {
  // Waits started while this routine runs count from the moment it woke, so a loop of
  // waits keeps exact time instead of drifting by a frame each turn.
  const double savedScaled = scaledNow_, savedReal = realNow_;
  // A one-second wait due at 1.0 in a frame ending at 1.016 wakes with the clock at 1.0, so its
  // next one-second wait is due at 2.0, not 2.016.
  scaledNow_ = scaledNow;
  realNow_ = realNow;
  slots_[slot].runningNow = true;
  slots_[slot].handle.resume();
  Slot& s = slots_[slot];  // resume() may have grown slots_
  s.runningNow = false;
  scaledNow_ = savedScaled;
  realNow_ = savedReal;
  // Covers both a routine that ran to its end and one stopped while it was running.
  if (s.handle.done() || s.cancelled) finish(slot);
}

void Scheduler::beginFrame(double scaledStart, double scaledEnd, double realStart,
                           double realEnd) {
  scaledNow_ = scaledStart;
  realNow_ = realStart;
  scaledEnd_ = scaledEnd;
  realEnd_ = realEnd;
}

void Scheduler::endFrame() {
  scaledNow_ = scaledEnd_;
  realNow_ = realEnd_;
}

void Scheduler::push(TimedQueue& queue, uint32_t slot, double due) {
  // The growing order number lets runTimed tell entries made during its pass from older ones.
  queue.push({due, order_++, slot, slots_[slot].generation});
}

void Scheduler::waitScaled(uint32_t slot, double seconds) { push(scaled_, slot, scaledNow_ + seconds); }
void Scheduler::waitReal(uint32_t slot, double seconds) { push(real_, slot, realNow_ + seconds); }
void Scheduler::waitUntilTime(uint32_t slot, double time) { push(scaled_, slot, time); }
void Scheduler::waitNextFrame(uint32_t slot) {
  nextFrame_.push_back({slot, slots_[slot].generation});
}
void Scheduler::waitCondition(uint32_t slot, void* awaiter, bool (*test)(void*)) {
  conditions_.push_back({slot, slots_[slot].generation, awaiter, test});
}

void Scheduler::runTimed(TimedQueue& queue, double end, bool scaled) {
  // Waits registered during this pass are due next frame at the earliest, so a loop of zero
  // waits cannot spin inside one frame.
  const uint64_t limit = order_;
  std::vector<Timed> later;
  while (!queue.empty() && queue.top().due <= end + kTimeEpsilon) {
    const Timed t = queue.top();
    queue.pop();
    if (!current(t.slot, t.generation)) continue;
    if (t.order >= limit) {
      // Set aside rather than pushed back at once, since the loop would keep popping it without
      // end.
      later.push_back(t);
      continue;
    }
    // The clock this queue runs on is set to the due time; the other keeps its current value.
    if (scaled)
      resume(t.slot, t.due, realNow_);
    else
      resume(t.slot, scaledNow_, t.due);
  }
  for (const Timed& t : later) queue.push(t);
}

void Scheduler::runDue() {
  runTimed(scaled_, scaledEnd_, true);
  runTimed(real_, realEnd_, false);

  std::vector<Waiting> ready;
  // Swapped out so that routines waiting again while this loop runs go into the emptied member
  // list, neither resumed here nor disturbing the iteration.
  ready.swap(nextFrame_);
  for (const Waiting& w : ready)
    if (current(w.slot, w.generation)) resume(w.slot, scaledNow_, realNow_);

  std::vector<Conditional> polled;
  polled.swap(conditions_);
  std::vector<Conditional> kept;
  for (const Conditional& c : polled) {
    // Must come before the test: a finished routine's frame is destroyed, and an awaiter kept in
    // it goes too.
    if (!current(c.slot, c.generation)) continue;
    if (c.test(c.awaiter))
      resume(c.slot, scaledNow_, realNow_);
    else
      kept.push_back(c);
  }
  // Conditions registered during the polling follow the ones still unmet, so older waits are
  // tested first.
  kept.insert(kept.end(), conditions_.begin(), conditions_.end());
  conditions_.swap(kept);
}

}  // namespace sniper::engine
