#pragma once
// StepDriver: how the demo, its autopilot and the monkey act on the game. Every press, shot, zoom, wait
// and date change is a script step run by the script runner, exactly as `sniper run` and the
// monkey run it; looking at the screen (is a panel shown? does a button take a press?) means
// what the `active` and `interactable` expectations mean. The steps taken, with the frames counted between them, make a script that `sniper run`
// replays from a fresh data folder to the same end.
#include <yaml-cpp/yaml.h>

#include <iosfwd>
#include <sstream>
#include <string>

#include "platform/engine/math.h"
#include "script_runner.h"

namespace sniper::app {

class StepDriver {
 public:
  explicit StepDriver(engine::Runtime& rt);

  engine::Runtime& runtime() { return run_.runtime(); }

  // Runs one step ({kind: value}) and records it; a failed step throws StepFailed.
  void act(const YAML::Node& step);
  // The same for a step the game may refuse (no gun in hand, no such object): a refused step
  // is not recorded, and the result says whether it ran.
  bool tryAct(const YAML::Node& step);
  void press(const std::string& path);
  // Fires one shot of the gun in hand at the world point `at`.
  void shoot(engine::Vec3 at);
  // Advances one frame (recorded as part of a `frames` step).
  void frame();
  // Whether the object at `path` is active in the hierarchy, as an `active` expectation sees
  // it (a missing object is not). Not recorded: looking changes nothing.
  bool shown(const std::string& path);
  // Whether the button at `path` is shown and takes a press (an `interactable` expectation).
  bool pressable(const std::string& path);

  // The steps taken so far, as a script's step list.
  YAML::Node steps();
  // The recorded run as a script: `header` (content, seed, date, start) and the steps, then
  // `finalCheck` (when given) as its last `expect`.
  void writeScript(std::ostream& out, const YAML::Node& header, const YAML::Node& finalCheck);

 private:
  void flushFrames();
  void record(const YAML::Node& step);

  std::ostringstream quiet_;  // the run's event lines: the demo prints its own
  ScriptRun run_;
  YAML::Node steps_{YAML::NodeType::Sequence};
  int pendingFrames_ = 0;
};

// A step {kind: value}.
template <class V>
YAML::Node step(const std::string& kind, const V& value) {
  YAML::Node s;
  s[kind] = value;
  return s;
}

}  // namespace sniper::app
