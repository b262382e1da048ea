// Script steps and expectations on the world: aiming the player's gun and firing it, and reading
// hit points, positions and rotations.
//
//   - shoot: /Levels/Story 0/Taxi                     # aim at the object's collider centre, fire once
//   - shoot: { at: [160, 1, 50] }                     # aim at a world point
//   - shoot: { target: /Levels/Story 0/Taxi, times: 2 }
//   - aim: /Levels/Story 0/Taxi                       # aim there without firing
//   - expect:
//       hit_points: { /Levels/Story 0/Taxi: 40 }      # a target's, a character's or the player's
//       position: { /Levels/Story 0/Taxi: [160, 0.75, 50] }               # within 0.01
//       position: { /Levels/Story 0/Taxi: { near: [160, 0, 50], within: 2 } }
//       rotation: { /Levels/Daily 0/Board: [270, 0, 0] }                  # world Euler degrees
#include <cmath>
#include <optional>
#include <string>

#include "platform/engine/math.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/physics/collider.h"
#include "script_runner.h"
#include "world/target_object.h"

namespace sniper::app {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kPlaceTolerance = 0.01f;  // world units, and degrees for rotations
// Upper limit for `times` in one `shoot` step.
constexpr int kMostShots = 1000;

std::string text(Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Where a shot at an object goes: the centre of its first collider (its own, else its
// children's), else the object's position.
Vec3 aimPoint(const GameObject& obj) {
  // The collider's centre is in the local space of the object that holds it, possibly a child, so
  // that object's transform must convert it. A centre of [0, 1, 0] on an unrotated, unscaled
  // object at [160, 0, 50] gives [160, 1, 50].
  if (const auto* collider = obj.getComponentInChildren<physics::Collider>()) {
    const engine::Transform& t = collider->gameObject().transform();
    return t.transformPoint(collider->shapeDesc().center);
  }
  return obj.transform().position();
}

// Both the player and the weapon are looked up when the step runs, so a `shoot` uses whatever
// weapon is held at that moment.
kits::Weapon& heldWeapon(ScriptRun& run) {
  auto* player = run.runtime().findObjectOfType<kits::PlayerController>();
  if (!player) run.fail("shoot needs an active PlayerController");
  kits::Weapon* weapon = player->weapon();
  if (!weapon) run.fail("shoot: the player holds no weapon");
  return *weapon;
}

// Turns the gun's aiming camera to the object's collider centre (or a point), as a player
// lining up a shot; nothing is fired.
void aimStep(ScriptRun& run, const YAML::Node& v) {
  if (v.IsScalar()) return kits::aimAt(heldWeapon(run), aimPoint(run.object(v.Scalar())));
  if (v.IsMap() && v["at"]) return kits::aimAt(heldWeapon(run), vector3(v["at"], "aim's at"));
  run.fail("aim needs an object path or { at: [x, y, z] }, found " + show(v));
}

void shootStep(ScriptRun& run, const YAML::Node& v) {
  std::string target;
  std::optional<Vec3> point;
  int times = 1;
  if (v.IsScalar()) {
    target = v.Scalar();
  } else if (v.IsMap()) {
    if (v["at"]) point = vector3(v["at"], "shoot's at");
    if (const YAML::Node t = v["target"]) {
      if (!t.IsScalar()) run.fail("shoot's target needs an object path, found " + show(t));
      target = t.Scalar();
    }
    if (v["times"] && (!YAML::convert<int>::decode(v["times"], times) || times < 1 || times > kMostShots))
      run.fail("shoot's times needs a whole number from 1 to " + std::to_string(kMostShots));
  }
  if (point.has_value() == !target.empty())
    run.fail("shoot needs an object path, { target: path } or { at: [x, y, z] }, found " + show(v));
  kits::Weapon& weapon = heldWeapon(run);
  for (int shot = 0; shot < times; ++shot) {
    const Vec3 aim = point ? *point : aimPoint(run.object(target));
    kits::aimAt(weapon, aim);
    const kits::ShotResult result = kits::shoot(weapon);
    if (!result.fired) run.fail("shoot: the weapon's clip is empty");
    run.event("shot", {{"at", text(aim)}, {"struck", result.hit ? result.hit->gameObject->path() : ""}});
  }
}

// Looks only at components on the object itself, not on its children, and the first kind found
// decides. An object with both a TargetObject and a CharacterDamage reports the TargetObject's
// points.
float hitPointsOf(ScriptRun& run, const std::string& path) {
  const GameObject& obj = run.object(path);
  if (const auto* target = obj.getComponent<TargetObject>()) return target->hitPoints;
  if (const auto* character = obj.getComponent<kits::CharacterDamage>()) return character->hitPoints();
  if (const auto* player = obj.getComponent<kits::PlayerController>()) return player->hitPoints();
  run.fail(path + " has no hit points (no TargetObject, CharacterDamage or PlayerController)");
}

// Puts an object (the player's too: `target: /Player`) at a world position, and optionally a
// world rotation, as game code moving its transform would.
void moveStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap() || !v["target"] || !v["to"]) run.fail("move needs { target: path, to: [x, y, z], rotation: [x, y, z] }");
  if (!v["target"].IsScalar()) run.fail("move's target needs an object path, found " + show(v["target"]));
  GameObject& obj = run.object(v["target"].Scalar());
  obj.transform().setPosition(vector3(v["to"], "move's to"));
  if (v["rotation"]) obj.transform().setEulerAngles(vector3(v["rotation"], "move's rotation"));
}

void expectHitPoints(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "hit_points", [&](const std::string& path, const YAML::Node& want) {
    const float got = hitPointsOf(run, path);
    if (!numberMatches(want, got, 1e-4, "hit_points of " + path))
      run.fail("hit points of " + path, show(want), std::to_string(got));
  });
}

void expectPosition(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "position", [&](const std::string& path, const YAML::Node& want) {
    const bool near = want.IsMap();
    const Vec3 expected = vector3(near ? want["near"] : want, "position of " + path);
    double within = kPlaceTolerance;
    const YAML::Node bound = near ? want["within"] : YAML::Node();
    if (near && (!bound || !YAML::convert<double>::decode(bound, within) || !std::isfinite(within) || within < 0))
      run.fail("position of " + path + " needs { near: [x, y, z], within: finite distance }, found " + show(want));
    const Vec3 got = run.object(path).transform().position();
    if (!(engine::distance(got, expected) <= within))
      run.fail("position of " + path, text(expected) + " within " + std::to_string(within), text(got));
  });
}

void expectRotation(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "rotation", [&](const std::string& path, const YAML::Node& want) {
    const Vec3 expected = vector3(want, "rotation of " + path);
    const Vec3 got = run.object(path).transform().eulerAngles();
    for (int axis = 0; axis < 3; ++axis)
      if (!(std::abs(engine::deltaAngle(got[axis], expected[axis])) <= kPlaceTolerance))
        run.fail("rotation of " + path, text(expected), text(got));
  });
}

[[maybe_unused]] const bool registered = [] {
  registerStep("shoot", shootStep);
  registerStep("aim", aimStep);
  registerStep("move", moveStep);
  registerExpectation("hit_points", expectHitPoints);
  registerExpectation("position", expectPosition);
  registerExpectation("rotation", expectRotation);
  return true;
}();

}  // namespace

}  // namespace sniper::app
