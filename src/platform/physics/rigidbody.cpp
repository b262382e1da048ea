/*
 * Passes calls about a body's motion on to the Bullet body that PhysicsWorld builds for it.
 * Enabling and disabling the component join it to the world and take it out. Calls that change
 * motion go through ready(), which brings the Bullet body up to date first, while the const
 * getters use built() and read whatever exists. Velocities set while there is no Bullet body wait
 * in velocity_ and angularVelocity_. Moves go to the transform alone, and the world picks them up
 * when it next syncs.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/physics_world.h"

namespace sniper::physics {

// World, actor and stored velocities keep their defaults, so a copy never shares the original's
// Bullet body. A new designer field must be added here too, or copies get its default value.
Rigidbody::Rigidbody(const Rigidbody& other)
    : engine::Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      maxAngularVelocity(other.maxAngularVelocity) {}

void Rigidbody::onEnable() { runtime().service<PhysicsWorld>().add(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->remove(*this);
}

btRigidBody* Rigidbody::ready() {
  if (!world_) return nullptr;
  // Gives a body new to the world its actor, so actor_ may be dereferenced only after this call.
  world_->refreshBody(*this);
  // A stale actor is rebuilt before its body is handed out; otherwise the caller would change a
  // body about to be replaced. For the same reason, don't keep the pointer across another ready().
  if (actor_->stale) world_->sync();
  return actor_->rigid();
}

// Builds nothing, so the result may lag behind fields changed since the last sync.
btRigidBody* Rigidbody::built() const { return actor_ ? actor_->rigid() : nullptr; }

engine::Vec3 Rigidbody::velocity() const {
  const btRigidBody* body = built();
  return body ? toVec(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(engine::Vec3 v) {
  if (!finite(v)) return;
  if (btRigidBody* body = ready()) {
    body->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
    body->activate();
  } else {
    velocity_ = v;
  }
}

engine::Vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* body = built();
  return body ? toVec(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(engine::Vec3 w) {
  if (!finite(w)) return;
  if (btRigidBody* body = ready()) {
    body->setAngularVelocity(toBt(w));
    body->activate();
  } else {
    angularVelocity_ = w;
  }
}

engine::Vec3 Rigidbody::worldCenterOfMass() {
  const Pose pose = poseOf(gameObject());
  if (!ready()) return pose.position;
  // The principal frame is relative to the object's pose, so composing the two puts the centre of
  // mass in world space.
  return toVec((toBt(pose) * actor_->principal).getOrigin());
}

void Rigidbody::addForce(engine::Vec3 force, ForceMode mode) {
  btRigidBody* body = ready();
  if (!body || body->isKinematicObject() || !finite(force)) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides force by mass, so multiplying first cancels it: 3 on a 2 kg body becomes
      // force 6, and 6 / 2 gives 3 again.
      body->applyCentralForce(f * body->getMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + f);
      break;
  }
  body->activate();
}

void Rigidbody::addTorque(engine::Vec3 torque, ForceMode mode) {
  btRigidBody* body = ready();
  if (!body || body->isKinematicObject() || !finite(torque)) return;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // The torque that gives this angular acceleration: inertia (in the body's axes) times it.
      const btMatrix3x3& axes = body->getWorldTransform().getBasis();
      // The transpose turns t into the body's axes, where inertia is one number per axis, and axes
      // turns the product back. Unrotated with inertia (1, 2, 3), t = (0, 4, 0) gives torque (0,
      // 8, 0).
      body->applyTorque(axes * ((axes.transpose() * t) * body->getLocalInertia()));
      break;
    }
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t);
      break;
  }
  body->activate();
}

// An explosion, as game engines define it. With c the body's centre of mass and
// d = |c - position| (distance to the centre, not to the collider's surface):
//   no effect when radius > 0 and d >= radius;
//   magnitude = strength * (1 - d / radius), or strength alone when radius <= 0 (no fall-off);
//   direction = from the explosion lowered by upwardsModifier to c, which lifts the push:
//               normalize(c - (position - up * upwardsModifier)), straight up when that is zero;
//   applied with `mode` at the centre of mass, so it adds no spin.
void Rigidbody::addExplosionForce(float strength, engine::Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!ready() || !finite(position) || !std::isfinite(strength) || !std::isfinite(upwardsModifier)) return;
  const engine::Vec3 c = worldCenterOfMass();
  const float d = glm::distance(c, position);
  if (radius > 0 && d >= radius) return;
  // Strength 100, radius 10 and d = 4 give 100 * (1 - 0.4) = 60.
  const float magnitude = radius > 0 ? strength * (1 - d / radius) : strength;
  // With the explosion at the origin, c = (3, 0, 0) and upwardsModifier 4, away is (3, 4, 0), so
  // the push points along (0.6, 0.8, 0).
  const engine::Vec3 away = c - (position - engine::kUp * upwardsModifier);
  const float length = glm::length(away);
  addForce((length > 1e-6f ? away / length : engine::kUp) * magnitude, mode);
}

void Rigidbody::movePosition(engine::Vec3 position) {
  if (finite(position)) transform().setPosition(position);
}

void Rigidbody::moveRotation(engine::Quat rotation) { transform().setRotation(rotation); }

void Rigidbody::sleep() {
  btRigidBody* body = ready();
  if (!body || body->isKinematicObject()) return;
  // Cleared before sleeping, so that the old motion does not resume on waking.
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  // The true argument forces activation even for a kinematic body, which Bullet would otherwise
  // skip.
  if (btRigidBody* body = ready()) body->activate(true);
}

bool Rigidbody::isSleeping() const {
  const btRigidBody* body = built();
  return body && body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::bind(engine::TypeBuilder<Rigidbody>& t) {
  using Self = Rigidbody;
  t.field(SNIPER_M(mass))
      .field(SNIPER_M(drag))
      .field(SNIPER_M(angularDrag))
      .field(SNIPER_M(useGravity))
      .field(SNIPER_M(isKinematic))
      .field(SNIPER_M(maxAngularVelocity));
}

SNIPER_REGISTER_COMPONENT_AS(physics::Rigidbody, "Rigidbody")

}  // namespace sniper::physics
