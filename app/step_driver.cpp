#include "step_driver.h"

#include <cstdio>
#include <ostream>

#include "platform/ui/button.h"
#include "state/screen.h"

namespace sniper::app {

namespace {

// A number written so that reading it back gives the same float: a replayed shot aims where
// the recorded one did.
YAML::Node exact(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return YAML::Node(std::string(text));
}

}  // namespace

StepDriver::StepDriver(engine::Runtime& rt) : run_(rt, quiet_, false) {}

void StepDriver::act(const YAML::Node& s) {
  runStep(run_, s);
  record(s);
}

bool StepDriver::tryAct(const YAML::Node& s) {
  try {
    runStep(run_, s);
  } catch (const std::exception&) {
    return false;
  }
  record(s);
  return true;
}

void StepDriver::record(const YAML::Node& s) {
  flushFrames();
  steps_.push_back(YAML::Clone(s));
}

YAML::Node StepDriver::steps() {
  flushFrames();
  return steps_;
}

void StepDriver::press(const std::string& path) { act(step("press", path)); }

void StepDriver::shoot(engine::Vec3 at) {
  YAML::Node point(YAML::NodeType::Sequence);
  for (int axis = 0; axis < 3; ++axis) point.push_back(exact(at[axis]));
  YAML::Node target;
  target["at"] = point;
  act(step("shoot", target));
}

void StepDriver::frame() {
  runtime().step();
  ++pendingFrames_;
}

// The meaning of the `active` and `interactable` expectations, through the game's own helper
// (state/screen.h): checked without a failed step per look, as the autopilot looks every frame.
bool StepDriver::shown(const std::string& path) {
  return screen::shown(engine::refTo(runtime().findByPath(path)));
}

bool StepDriver::pressable(const std::string& path) {
  const engine::GameObject* o = runtime().findByPath(path);
  const auto* button = o ? o->getComponent<ui::Button>() : nullptr;
  return button && o->activeInHierarchy() && button->interactable();
}

void StepDriver::flushFrames() {
  if (pendingFrames_ == 0) return;
  steps_.push_back(step("frames", pendingFrames_));
  pendingFrames_ = 0;
}

void StepDriver::writeScript(std::ostream& out, const YAML::Node& header, const YAML::Node& finalCheck) {
  YAML::Node script = YAML::Clone(header);
  YAML::Node all = YAML::Clone(steps());
  if (finalCheck) all.push_back(step("expect", finalCheck));
  script["steps"] = all;
  YAML::Emitter emitter;
  emitter << script;
  out << "# Recorded by sniper demo --record; sniper run replays it from a fresh data folder.\n"
      << emitter.c_str() << "\n";
}

}  // namespace sniper::app
