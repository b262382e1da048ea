#pragma once
// SessionRecorder: writes what a person does as a play script that `sniper run` replays
// headless: the seed, the start scene and the device's date, then each input as its script
// step (click, touch_drag, look, key, text, wheel, pinch) with `frames` steps for the frames
// between, and at the end the scene and coins reached as the script's expectation.
//
// A press and release in one place is a click at that point; a press that moves or is held
// over frames is a touch_drag from where it went down to where it came up, evenly over the
// frames it was held (the path between is not kept).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "platform/input/input_layer.h"

namespace sniper::app {

class SessionRecorder : public input::InputListener {
 public:
  // Starts recording `rt`, which has just loaded its start scene.
  SessionRecorder(engine::Runtime& rt, uint64_t seed);

  void pressed(engine::Vec2 at) override;
  void moved(engine::Vec2 at) override;
  void released(engine::Vec2 at) override;
  void looked(engine::Vec2 delta) override;
  void wheeled(int steps) override;
  void pinched(float factor) override;
  void keyed(input::Key key) override;
  void typed(std::string_view utf8) override;
  // A press called off clicked and fired nothing: it is left out (the aim of its drag with it).
  void cancelled() override { down_ = false; }

  // The script so far, ending with the frames played since the last input and the scene and
  // coins of now.
  std::string script() const;
  // Writes script() to `file`. Throws std::runtime_error naming the file on failure.
  void save(const std::filesystem::path& file) const;

 private:
  // The frames played since the last step written, as a `frames` step.
  void catchUp(uint64_t frame);
  void add(std::string step);

  engine::Runtime& rt_;
  std::string header_;
  std::vector<std::string> steps_;
  uint64_t written_ = 0;  // the frame the steps so far reach
  bool down_ = false;
  engine::Vec2 from_{0, 0};
  uint64_t downFrame_ = 0;
  bool travelled_ = false;
};

}  // namespace sniper::app
