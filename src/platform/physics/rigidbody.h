#pragma once
// Rigidbody: makes its object, and the solid colliders on it and below it, one body moved by
// the physics world. A dynamic body falls and is pushed; its transform is written back after
// each physics step. A kinematic body is moved only by its transform (or movePosition /
// moveRotation) and pushes dynamic bodies out of its way. The body takes part while it is
// enabled on an object active in the hierarchy; leaving the world forgets its motion.
//
// Setting a field takes effect at the next physics step or query, or at once for the calls
// below. The centre of mass is the volume-weighted centre of the body's colliders.
#include <array>
#include <utility>

#include "platform/engine/math.h"
#include "platform/engine/registry.h"

class btRigidBody;

namespace sniper::physics {

class PhysicsWorld;
struct Actor;

// How a vector given to addForce / addTorque changes the motion:
//   Force           force (newtons), over one physics step, scaled by 1 / mass (or inertia)
//   Acceleration    acceleration, over one physics step, whatever the mass
//   Impulse         impulse, at once, scaled by 1 / mass (or inertia)
//   VelocityChange  velocity change, at once, whatever the mass
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public engine::Component {
 public:
  float mass = 1;             // kilograms; below 0.001 is a logged designer mistake, 0.001 used
  float drag = 0;             // linear damping per second: velocity shrinks by drag x step each step
  float angularDrag = 0.05f;  // the same for spin
  bool useGravity = true;
  bool isKinematic = false;
  // Radians a second; faster spin, from torques, impulses or contacts, is cut back to it at
  // each physics step, so that a hard knock sends a body rolling, not grinding along the
  // ground and flung away. Below 0 is a logged designer mistake; 0 is used.
  float maxAngularVelocity = 7;

  Rigidbody() = default;
  // A copy takes the designer fields; its motion starts at rest.
  Rigidbody(const Rigidbody& other);

  void onEnable() override;   // joins the world
  void onDisable() override;  // leaves it

  bool inWorld() const { return world_ != nullptr; }

  // Linear velocity (units per second) and angular velocity (radians per second, about the
  // axis, by the right-hand rule of the engine's quaternions). Setting them wakes the body.
  engine::Vec3 velocity() const;
  void setVelocity(engine::Vec3 v);
  engine::Vec3 angularVelocity() const;
  void setAngularVelocity(engine::Vec3 w);
  // The centre of mass in world space (the object's position outside the world).
  engine::Vec3 worldCenterOfMass();

  // Push and spin a dynamic body in the world; kinematic bodies and bodies outside the world
  // ignore them. They wake the body.
  void addForce(engine::Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(engine::Vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes the body away from an explosion at `position`; see the formula beside the code.
  void addExplosionForce(float strength, engine::Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Moves the object to a world pose now. The physics world follows at the next step: a
  // kinematic body sweeps there (pushing what is in its way), a dynamic one is placed there
  // keeping its velocity.
  void movePosition(engine::Vec3 position);
  void moveRotation(engine::Quat rotation);

  // A sleeping body does not move until something touches or pushes it.
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  static void bind(engine::TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;

  // The Bullet body, built and up to date with the fields, or nullptr outside the world.
  btRigidBody* ready();
  btRigidBody* built() const;

  PhysicsWorld* world_ = nullptr;
  Actor* actor_ = nullptr;
  // Motion given before the Bullet body exists; it starts with it.
  engine::Vec3 velocity_{0};
  engine::Vec3 angularVelocity_{0};
};

}  // namespace sniper::physics
