// Script steps and expectations on the sniper's view: zooming, night vision, waiting for a
// state of the view, and reading which camera is in view and where the bullet camera's follow
// camera is.
//
//   - zoom: in                                  # the player's iron sights zoom in (or: out)
//   - night_vision: on                          # press the night-vision button (or: off)
//   - wait_until: { expect: { timescale: 0.15 }, real_seconds: 30 }
//   - expect:
//       view: /Player/FPS Player/Main Camera    # the camera the player sees through
//       field_of_view: { /Player/FPS Player/Main Camera: 20 }
//       follow_cam:
//         /Player/FPS Player/Weapons/Barrett:   # the weapon carrying the FollowBulletCam
//           active: true
//           parent: /Bullet/Anchor              # ~ when detached
//           position: { near: [0, 2, 77], within: 0.5 }   # or [x, y, z], within 0.01
#include <string>

#include "platform/kits/iron_sights.h"
#include "platform/media/camera.h"
#include "script_runner.h"
#include "view/follow_bullet_cam.h"
#include "view/night_vission_controller.h"

namespace sniper::app {

namespace {

using engine::GameObject;
using engine::Vec3;

// Applies when a position is given as a bare [x, y, z]; the `near` form brings its own distance.
constexpr double kPlaceTolerance = 0.01;
// The longest `real_seconds` that `wait_until` accepts: one hour.
constexpr double kMostWaitSeconds = 3600;

// "in"/"on" (true) or "out"/"off" (false).
bool choice(ScriptRun& run, const YAML::Node& v, const char* what, const char* yes, const char* no) {
  // Compares the raw text, not a decoded boolean, so `night_vision: true` is refused even though
  // `on` is accepted.
  if (v.IsScalar() && v.Scalar() == yes) return true;
  if (v.IsScalar() && v.Scalar() == no) return false;
  // `run.fail` must not return: there is no value to give back after it.
  run.fail(std::string(what) + " takes " + yes + " or " + no + ", found " + show(v));
}

void zoomStep(ScriptRun& run, const YAML::Node& v) {
  const bool in = choice(run, v, "zoom", "in", "out");
  auto* sights = run.runtime().findObjectOfType<kits::IronSights>();
  if (!sights) run.fail("zoom needs an active IronSights");
  sights->zoom(in);
}

// The two directions take different routes. On presses the controller's button as a player would,
// while off calls the controller directly and needs no button.
void nightVisionStep(ScriptRun& run, const YAML::Node& v) {
  const bool on = choice(run, v, "night_vision", "on", "off");
  auto* nv = run.runtime().findObjectOfType<NightVissionController>();
  if (!nv) run.fail("night_vision needs an active NightVissionController");
  if (!on) {
    nv->ActivateNV(false);
    return;
  }
  ui::Button* button = nv->NV_Btn.get();
  if (!button) run.fail("night_vision: the NightVissionController has no NV_Btn");
  // `click` reports whether the press was taken. A refused press fails the step here, so the
  // script does not carry on as if night vision had been switched on.
  if (!button->click()) run.fail("night_vision: the button " + button->gameObject().path() + " did not take the press");
}

// Looks up each expectation by name through the runner, so `wait_until` can use those registered
// by other files as well. The first mismatch throws and the rest are not tried.
void expectAll(ScriptRun& run, const YAML::Node& expectations) {
  for (const auto& kv : expectations) run.expect(kv.first.Scalar(), kv.second);
}

// Runs frames until every expectation holds; fails with the last mismatch after the bound.
void waitUntilStep(ScriptRun& run, const YAML::Node& v) {
  const YAML::Node expectations = v.IsMap() ? v["expect"] : YAML::Node();
  double bound = 0;
  // An empty expect would hold at once: it checks nothing.
  if (!expectations.IsMap() || expectations.size() == 0 || !YAML::convert<double>::decode(v["real_seconds"], bound) ||
      !(bound > 0) || bound > kMostWaitSeconds)
    run.fail("wait_until needs { expect: { ... }, real_seconds: seconds up to " + std::to_string(kMostWaitSeconds) + " }");
  engine::Runtime& rt = run.runtime();
  const double end = rt.time().realtime() + bound;
  for (;;) {
    try {
      expectAll(run, expectations);
      return;
    } catch (const StepFailed&) {
      if (rt.time().realtime() >= end) throw;
    }
    rt.step();
  }
}

// Compares object paths, so a camera is identified by its place in the scene. With none in view
// the failure reads "no camera".
void expectView(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar()) run.fail("view needs a camera's object path, found " + show(v));
  const media::Camera* top = media::cameraInView(run.runtime());
  const std::string got = top ? top->gameObject().path() : "no camera";
  if (got != v.Scalar()) run.fail("camera in view", v.Scalar(), got);
}

void expectFieldOfView(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "field_of_view", [&](const std::string& path, const YAML::Node& want) {
    const float got = run.componentOf<media::Camera>(path, "Camera").fieldOfView();
    if (!numberMatches(want, got, 1e-3, "field_of_view of " + path))
      run.fail("field of view of " + path, show(want), std::to_string(got));
  });
}

std::string text(Vec3 p) {
  return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}

void checkFollowCam(ScriptRun& run, const std::string& weapon, const GameObject& cam, const YAML::Node& want) {
  const std::string who = "follow camera of " + weapon;
  if (const YAML::Node active = want["active"]) {
    bool expected = false;
    if (!YAML::convert<bool>::decode(active, expected)) run.fail(who + ": active needs true or false");
    if (cam.activeInHierarchy() != expected) run.fail(who + " active", expected ? "true" : "false", expected ? "false" : "true");
  }
  if (const YAML::Node parent = want["parent"]) {
    const std::string expected = parent.IsNull() ? "~" : parent.Scalar();
    const std::string got = cam.parent() ? cam.parent()->path() : "~";
    if (got != expected) run.fail(who + " parent", expected, got);
  }
  if (const YAML::Node position = want["position"]) {
    const bool near = position.IsMap();
    const Vec3 expected = vector3(near ? position["near"] : position, who + " position");
    const double within = near ? finiteNumber(position["within"], who + " position's within") : kPlaceTolerance;
    const Vec3 got = cam.transform().position();
    if (!(engine::distance(got, expected) <= within)) run.fail(who + " position", text(expected) + " within " + std::to_string(within), text(got));
  }
}

void expectFollowCam(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "follow_cam", [&](const std::string& path, const YAML::Node& want) {
    if (!want.IsMap()) run.fail("follow_cam of " + path + " needs a map of active, parent and position");
    // The path names the object carrying the FollowBulletCam component. The camera that gets
    // checked is the object its `FollowCam` refers to, which may be unset.
    const GameObject* cam = run.componentOf<FollowBulletCam>(path, "FollowBulletCam").FollowCam.get();
    if (!cam) run.fail(path + "'s FollowBulletCam has no follow camera");
    checkFollowCam(run, path, *cam, want);
  });
}

// Runs during static initialisation, so the names are in place before a script can use them.
[[maybe_unused]] const bool registered = [] {
  registerStep("zoom", zoomStep);
  registerStep("night_vision", nightVisionStep);
  registerStep("wait_until", waitUntilStep);
  registerExpectation("view", expectView);
  registerExpectation("field_of_view", expectFieldOfView);
  registerExpectation("follow_cam", expectFollowCam);
  return true;
}();

}  // namespace

}  // namespace sniper::app
