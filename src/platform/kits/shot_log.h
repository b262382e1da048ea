#pragma once
// ShotLog: the instant-hit shots fired lately, newest last (rt.service<ShotLog>()): where each
// started (beside the aiming camera, where the barrel is), where it ended (what it struck, or
// its range), and when, in real time. The window draws a muzzle flash and a tracer from it;
// headless it is only kept.
#include <cstddef>
#include <deque>

#include "platform/engine/math.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::kits {

struct ShotTrace {
  engine::Vec3 from{0};
  engine::Vec3 to{0};
  bool struck = false;  // the shot ended on something rather than at its range
  double realTime = 0;
};

class ShotLog {
 public:
  static constexpr size_t kKept = 16;  // older shots are dropped

  explicit ShotLog(engine::Runtime&) {}
  void record(const ShotTrace& shot) {
    shots_.push_back(shot);
    if (shots_.size() > kKept) shots_.pop_front();
  }
  const std::deque<ShotTrace>& shots() const { return shots_; }

 private:
  std::deque<ShotTrace> shots_;
};

}  // namespace sniper::kits
