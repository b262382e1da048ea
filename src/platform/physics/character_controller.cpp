/*
 * Moves an upright capsule by repeated sweeps through the physics world. Each sweep in move()
 * starts where the last one stopped, and after a hit only the part of the motion along the surface
 * goes on. The end position passes through pushOut() and placeCharacter(), and the surfaces hit on
 * the way decide grounded_.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics_world.h"

namespace sniper::physics {

namespace {

constexpr int kMaxSlides = 4;       // a corner takes two; more means the move is boxed in
constexpr float kSkin = 0.01f;      // the gap kept to what the capsule stops at
constexpr float kMinMove = 1e-5f;

}  // namespace

ShapeDesc CharacterController::shapeDesc() const {
  return {.kind = ShapeDesc::Kind::Capsule, .center = center, .extents = {radius, height, 0}, .axis = 1};
}

engine::Vec3 CharacterController::worldCenter() const {
  const engine::Transform& t = transform();
  return t.position() + t.rotation() * (center * t.lossyScale());
}

uint8_t CharacterController::move(engine::Vec3 motion) {
  // A refused move leaves grounded_ as it was.
  if (!inWorld() || !finite(motion)) return None;
  PhysicsWorld& world = runtime().service<PhysicsWorld>();
  world.sync();
  // Compared with the normal's y: a limit of 45 degrees gives about 0.707, so a 30 degree slope
  // (0.866) is ground.
  const float ground = std::cos(glm::radians(slopeLimit));
  engine::Vec3 at = worldCenter();
  engine::Vec3 remaining = motion;
  uint8_t collided = None;
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = glm::length(remaining);
    if (length < kMinMove) break;
    const std::optional<SweepHit> hit = world.sweep(*this, at, at + remaining);
    if (!hit) {
      at += remaining;
      break;
    }
    // A length of 2 hit at fraction 0.5 advances 0.99. max() keeps a hit nearer than the skin from
    // moving the capsule backwards.
    at += remaining * (std::max(hit->fraction * length - kSkin, 0.0f) / length);
    collided |= hit->normal.y >= ground ? Below : hit->normal.y <= -ground ? Above : Sides;
    // Slide: what is left of the move, less its part into the surface.
    remaining *= 1 - hit->fraction;
    // With a floor normal of (0, 1, 0), a remainder of (2, -1, 0) becomes (2, 0, 0).
    remaining -= glm::dot(remaining, hit->normal) * hit->normal;
  }
  world.placeCharacter(*this, world.pushOut(*this, at));
  // Ground met by any of the sweeps counts; a zero motion sweeps nothing and so clears the flag.
  grounded_ = (collided & Below) != 0;
  return collided;
}

void CharacterController::bind(engine::TypeBuilder<CharacterController>& t) {
  using Self = CharacterController;
  t.field(SNIPER_M(center))
      .field(SNIPER_M(radius))
      .field(SNIPER_M(height))
      .field(SNIPER_M(slopeLimit));
}

SNIPER_REGISTER_COMPONENT_AS(physics::CharacterController, "CharacterController")

}  // namespace sniper::physics
