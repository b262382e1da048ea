// Script steps of a person's input: presses by widget or by position, keys, typed text, the
// wheel, a pinch and a finger's drag. They go through the platform's input layer, the path the
// window's mouse, keyboard and touches take, so the interface's hit test decides what a press
// lands on: a press on a button never reaches the gun, one on a covered widget reaches the
// panel over it, and only a press outside every widget fires.
#include <cmath>
#include <string>

#include "platform/ui/layout.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

constexpr double kMostCoordinate = 100000;  // design units; a screen is a few thousand
constexpr int kMostWheelSteps = 100;
constexpr double kLeastPinch = 0.01, kMostPinch = 100;

engine::Vec2 pointOf(ScriptRun& run, const YAML::Node& v, const std::string& what) {
  double x = 0, y = 0;
  if (!v.IsSequence() || v.size() != 2 || !YAML::convert<double>::decode(v[0], x) ||
      !YAML::convert<double>::decode(v[1], y) || !std::isfinite(x) || !std::isfinite(y) ||
      std::abs(x) > kMostCoordinate || std::abs(y) > kMostCoordinate)
    run.fail(what + " needs a point [x, y] in design units, found " + show(v));
  return {float(x), float(y)};
}

std::string pointText(engine::Vec2 p) { return "[" + EventValue::numberText(p.x) + ", " + EventValue::numberText(p.y) + "]"; }

void tap(ScriptRun& run, engine::Vec2 at) {
  run.input().press(at);
  run.input().release(at);
}

//   - click: /Canvas/GameBtns/pauseBtn      a press and release at the centre of its rect
//   - click: { at: [640, 360] }
void clickStep(ScriptRun& run, const YAML::Node& v) {
  if (v.IsMap() && v["at"]) {
    const engine::Vec2 at = pointOf(run, v["at"], "click's at");
    const ui::Layout layout = run.input().layout();
    const ui::Widget* hit = layout.hit(at);
    run.event("click", {{"at", pointText(at)}, {"landed", hit ? hit->object->path() : "the world"}});
    tap(run, at);
    return;
  }
  if (!v.IsScalar()) run.fail("click needs a widget's path or { at: [x, y] }, found " + show(v));
  const std::string& path = v.Scalar();
  run.object(path);  // a path that names nothing fails the step
  const ui::Layout layout = run.input().layout();
  const ui::Widget* w = layout.find(path);
  const ui::Widget* hit = w ? layout.hit(w->rect.centre()) : nullptr;
  if (!w || hit != w) {
    // Hidden, or covered by something else: a person could not press it.
    run.event("click", {{"path", path}, {"landed", !w ? "nothing: not shown" : hit ? "covered by " + hit->object->path() : "nothing"}});
    return;
  }
  run.event("click", {{"path", path}, {"landed", path}});
  tap(run, w->rect.centre());
}

void keyStep(ScriptRun& run, const YAML::Node& v) {
  const auto key = v.IsScalar() ? input::keyNamed(v.Scalar()) : std::nullopt;
  if (!key) run.fail("key needs Escape, Back, Backspace, Enter, Space, R, N, Z or F, found " + show(v));
  run.input().key(*key);
}

void textStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar()) run.fail("text needs the words to type, found " + show(v));
  run.input().text(v.Scalar());
}

void wheelStep(ScriptRun& run, const YAML::Node& v) {
  int steps = 0;
  if (!v.IsScalar() || !YAML::convert<int>::decode(v, steps) || std::abs(steps) > kMostWheelSteps)
    run.fail("wheel needs a whole number of steps from -" + std::to_string(kMostWheelSteps) + " to " +
             std::to_string(kMostWheelSteps) + ", found " + show(v));
  run.input().wheel(steps);
}

void pinchStep(ScriptRun& run, const YAML::Node& v) {
  double factor = 0;
  if (!v.IsScalar() || !YAML::convert<double>::decode(v, factor) || !(factor >= kLeastPinch && factor <= kMostPinch))
    run.fail("pinch needs a factor from 0.01 to 100 (above 1 zooms in), found " + show(v));
  run.input().pinch(float(factor));
}

// Aims by a pointer movement without a press (the mouse moved with its right button held).
//   - look: [30, -12]
void lookStep(ScriptRun& run, const YAML::Node& v) { run.input().look(pointOf(run, v, "look")); }

//   - touch_drag: { from: [900, 400], to: [950, 380], frames: 10 }
// The finger goes down at `from`, moves evenly to `to` over `frames` frames and lifts there.
void touchDragStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap() || !v["from"] || !v["to"]) run.fail("touch_drag needs { from: [x, y], to: [x, y], frames: n }, found " + show(v));
  const engine::Vec2 from = pointOf(run, v["from"], "touch_drag's from"), to = pointOf(run, v["to"], "touch_drag's to");
  int frames = 0;
  if (v["frames"] && (!YAML::convert<int>::decode(v["frames"], frames) || frames < 0 || frames > kMaxStepFrames))
    run.fail("touch_drag's frames needs a whole number from 0 to " + std::to_string(kMaxStepFrames) + ", found " + show(v["frames"]));
  input::InputLayer& in = run.input();
  in.press(from);
  for (int i = 1; i <= frames; ++i) {
    in.move(from + (to - from) * (float(i) / float(frames)));
    in.beforeStep();
    run.frames(1);
  }
  in.release(to);
}

[[maybe_unused]] const bool registered = [] {
  registerStep("click", clickStep);
  registerStep("key", keyStep);
  registerStep("text", textStep);
  registerStep("wheel", wheelStep);
  registerStep("pinch", pinchStep);
  registerStep("touch_drag", touchDragStep);
  registerStep("look", lookStep);
  return true;
}();

}  // namespace

}  // namespace sniper::app
