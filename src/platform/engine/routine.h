#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink(Ref<GameObject> light) {          // arguments by value: the frame keeps them
//     co_await WaitSeconds{0.5};                    // scaled game time
//     co_await WaitRealSeconds{1};                  // real time, unaffected by the time scale
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return done; }};  // polled once a frame
//   }
//   startRoutine(Blink(lamp));
//
// A routine starts at once and runs until its first wait. It ends when its body returns, when
// its owner stops it, or when the owner's object is deactivated or destroyed. Waits never
// allocate; a pending timed wait costs nothing per frame until it is due.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace sniper::engine {

class Scheduler;

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies a started routine; stays valid (and harmless) after the routine ended.
struct RoutineId {
  uint32_t slot = UINT32_MAX;
  uint32_t generation = 0;
};

// Waits `seconds` of scaled game time. At time scale 0 it never ends.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until scaled game time reaches `time` (drift-free repeating schedules).
struct WaitUntilTime {
  double time;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase where `condition()` is true (tested once a frame).
// The awaiter lives in the coroutine frame, so the scheduler points at it without allocating.
template <class Condition>
struct WaitUntil {
  Condition condition;
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

}  // namespace sniper::engine
