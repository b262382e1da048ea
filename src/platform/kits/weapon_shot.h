#pragma once
// The instant-hit shot of a weapon: one round from the clip, then a ray from the weapon's
// aiming camera along its forward direction, up to the weapon's range, against the shot layers
// of CombatSettings (trigger colliders are not hit). What the ray strikes first takes the
// weapon's damage:
//   - on the target layer: the DamageTarget on the struck collider's object or its nearest
//     ancestor;
//   - on the character layer: the CharacterDamage on the struck collider's object; then, when a
//     BodyPart is on it, the part's living character takes the damage times the part's
//     multiplier, and the part is reported to the game (GameHooks::bodyPartHit);
//   - anything else (scenery, props) stops the shot and takes nothing.
// Before a receiver takes a shot's damage the game may withhold it (GameHooks::shotLanding).
// The hands sway: the ray leaves the line of sight by sway() degrees, less the steadier the
// gun (Weapon::stability), and it drifts with the weapon's wind.
#include <optional>

#include "platform/engine/math.h"
#include "platform/physics/physics_world.h"

namespace sniper::engine {
class GameObject;
class Runtime;
}  // namespace sniper::engine

namespace sniper::kits {

class Weapon;

struct ShotResult {
  bool fired = false;                      // false: the clip was empty and nothing happened
  std::optional<physics::RaycastHit> hit;  // what the ray struck, when anything
};

// The camera the weapon aims with: its own main camera, else the scene's main camera, else the
// weapon's own object.
engine::GameObject& aimingCamera(const Weapon& weapon);
// Turns the weapon's aiming camera to look at the world point `point`.
void aimAt(const Weapon& weapon, engine::Vec3 point);
// How far a shot leaves the line of sight now, in degrees (across and up): a slow figure of
// eight of up to kMostSwayDegrees at stability 0, none at 100.
inline constexpr float kMostSwayDegrees = 0.4f;
engine::Vec2 sway(const Weapon& weapon);
// The bullet's speed in units per second: the wind carries a shot sideways by wind / speed of
// its way, so a shot at 150 m in a wind of 8 lands 1.5 m downwind.
inline constexpr float kBulletSpeed = 800;
// The direction a shot fired now along the line of sight `forward` takes: swayed, then drifted.
engine::Vec3 shotDirection(const Weapon& weapon, engine::Vec3 forward);
// Fires one instant-hit shot.
ShotResult shoot(Weapon& weapon);
// Hands `damage` to what `hit` struck, by the struck object's layer as listed above. No hook
// is asked: this is damage that no instant-hit shot deals (a projectile's).
void strike(engine::Runtime& rt, const physics::RaycastHit& hit, float damage);

}  // namespace sniper::kits
