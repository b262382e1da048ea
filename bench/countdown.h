#pragma once
// Pieces the frame benchmarks share: the smallest per-frame component with a result, and the
// clock the hand-timed ones read.
#include <chrono>

#include "platform/engine/runtime.h"

namespace sniper::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts a float down each frame, wrapping round: the floor's work, as a component.
class Countdown : public engine::Component {
 public:
  void onUpdate() override {
    left -= static_cast<float>(runtime().time().deltaTime());
    if (left < 0) left += 1;
  }
  float left = 1;
};

}  // namespace sniper::bench
