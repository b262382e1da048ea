// Script steps and expectations on the user interface: pressing buttons, dragging the
// pointer, reading texts, interactable flags and fill amounts.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

// A click on an inactive, disabled or non-interactable button does nothing, as on the phone.
void pressStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar()) run.fail("press needs an object path, found " + show(v));
  run.componentOf<ui::Button>(v.Scalar(), "button").click();
}

void expectText(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "text", [&](const std::string& path, const YAML::Node& want) {
    const std::string& got = run.componentOf<ui::Text>(path, "text field").text();
    if (!want.IsScalar() || got != want.Scalar()) run.fail("text of " + path, show(want), "\"" + got + "\"");
  });
}

void expectInteractable(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "interactable", [&](const std::string& path, const YAML::Node& want) {
    bool expected = false;
    if (!YAML::convert<bool>::decode(want, expected)) run.fail("interactable needs true or false for " + path);
    const bool got = run.componentOf<ui::Button>(path, "button").interactable();
    if (got != expected) run.fail("interactable " + path, expected ? "true" : "false", got ? "true" : "false");
  });
}

void expectFill(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "fill", [&](const std::string& path, const YAML::Node& want) {
    const float got = run.componentOf<ui::Image>(path, "image").fillAmount();
    if (!numberMatches(want, got, 0.001, "fill of " + path)) run.fail("fill of " + path, show(want), std::to_string(got));
  });
}

// Holds a pointer button and moves the pointer by the given axes every frame, for `frames`
// frames, then lets go: a drag as a finger or mouse makes it.
//   - drag: { button: 1, axes: { Mouse X: 2, Mouse Y: 0 }, frames: 30 }
void dragStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap() || !v["frames"]) run.fail("drag needs { button: 0 or 1, axes: { Mouse X: dx, Mouse Y: dy }, frames: n }");
  double button = 0, frames = 0;
  if (v["button"] && (!YAML::convert<double>::decode(v["button"], button) || (button != 0 && button != 1 && button != 2)))
    run.fail("drag's button needs 0 (primary), 1 (secondary) or 2, found " + show(v["button"]));
  if (!YAML::convert<double>::decode(v["frames"], frames) || !(frames >= 0 && frames <= kMaxStepFrames) ||
      frames != std::floor(frames))
    run.fail("drag's frames needs a whole number from 0 to " + std::to_string(kMaxStepFrames) + ", found " + show(v["frames"]));
  engine::Device& device = run.runtime().device();
  std::vector<std::string> axes;
  if (v["axes"]) {
    if (!v["axes"].IsMap()) run.fail("drag's axes needs a map of axis names to movements, found " + show(v["axes"]));
    for (const auto& kv : v["axes"]) {
      double d = 0;
      if (!YAML::convert<double>::decode(kv.second, d) || !std::isfinite(d) || std::abs(d) > 1e6)
        run.fail("drag's axis " + kv.first.Scalar() + " needs a number, found " + show(kv.second));
      device.setAxis(kv.first.Scalar(), static_cast<float>(d));
      axes.push_back(kv.first.Scalar());
    }
  }
  const int held = static_cast<int>(button);
  device.setPointerHeld(held, true);
  run.frames(static_cast<int>(frames));
  device.setPointerHeld(held, false);
  for (const std::string& axis : axes) device.setAxis(axis, 0);
}

[[maybe_unused]] const bool registered = [] {
  registerStep("press", pressStep);
  registerStep("drag", dragStep);
  registerExpectation("text", expectText);
  registerExpectation("interactable", expectInteractable);
  registerExpectation("fill", expectFill);
  return true;
}();

}  // namespace

}  // namespace sniper::app
