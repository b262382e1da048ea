#pragma once
// The frame clock. One global time scale, last writer wins; scaled frame time = real frame
// time x scale. During physics steps deltaTime() is the fixed step.
#include <cstdint>

namespace sniper::engine {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;  // seconds of scaled time per physics step

  double timeScale() const { return scale_; }
  void setTimeScale(double scale) { scale_ = scale < 0 ? 0 : scale; }
  // Scaled duration of this frame (the fixed step while physics steps run).
  double deltaTime() const { return reported_; }
  double unscaledDeltaTime() const { return realDelta_; }
  double fixedDeltaTime() const { return kFixedStep; }
  // Scaled and real time at the start of this frame.
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  uint64_t frameCount() const { return frames_; }
  double frameTime() const { return realDelta_; }
  // True while a frame runs (false for scene loads and calls between frames).
  bool inFrame() const { return inFrame_; }

 private:
  friend class Runtime;
  double scale_ = 1;
  double delta_ = 0;
  double reported_ = 0;  // what deltaTime() says: delta_, or the fixed step during physics steps
  double realDelta_ = 1.0 / 60;
  double time_ = 0;
  double realtime_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t frames_ = 0;
  bool inFrame_ = false;
};

}  // namespace sniper::engine
