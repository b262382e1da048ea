#pragma once
// The Bullet side of the physics world, for the sources of this folder only: conversions
// between the engine's vectors and Bullet's, and Actor, the record of one Bullet collision
// object and the colliders it is made of.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/collider.h"

namespace sniper::engine {
class GameObject;
}

namespace sniper::physics {

class Rigidbody;

inline bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline btVector3 toBt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline engine::Vec3 toVec(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBt(engine::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline engine::Quat toQuat(const btQuaternion& q) {
  return engine::Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                      static_cast<float>(q.z()));
}

// An object's world position and rotation.
struct Pose {
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
};
Pose poseOf(const engine::GameObject& obj);
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }

// What a collider's Bullet shape was built from; any change rebuilds it.
struct ColliderBuild {
  ShapeDesc desc;
  engine::Vec3 scale{1};
  int layer = 0;
  Pose offset;  // the collider's object in the frame of the actor's owner (identity when the same)
  bool operator==(const ColliderBuild&) const = default;
};

// A rigid body's settings as the Bullet body was made with them.
struct BodySettings {
  float mass = 1;
  bool kinematic = false;
  float drag = 0;
  float angularDrag = 0;
  bool gravity = true;
  bool operator==(const BodySettings&) const = default;
};
BodySettings settingsOf(const Rigidbody& body);

// How an actor takes part in contacts: static actors never touch each other.
enum class Mobility { Static, Kinematic, Dynamic };

// One Bullet collision object and the colliders it is made of. A rigid body's actor holds every
// solid collider that moves with it, as children of one compound shape; each trigger, each
// static collider and each character controller is an actor of its own. Every shape is a
// compound, so that a contact or a ray hit names its child, and so the collider.
struct Actor {
  enum class Kind { Static, Trigger, Body, Character };

  Kind kind = Kind::Static;
  Rigidbody* body = nullptr;            // the body this actor is (Body) or rides on (Trigger)
  engine::GameObject* owner = nullptr;  // whose pose the actor takes
  std::vector<Collider*> colliders;     // members, in registration order
  std::vector<ColliderBuild> builds;    // parallel to `colliders`
  // Bullet's side, made by PhysicsWorld::build: child shapes, then the compound (last).
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  btTransform principal = btTransform::getIdentity();  // the body frame (centre of mass) in the owner's
  btVector3 inertia{1, 1, 1};           // bodies: principal moments of inertia
  BodySettings settings;                // bodies: what `object` was made with
  Pose followed;                        // the owner's pose the object was last put at or wrote back
  btVector3 approachVelocity{0, 0, 0};  // the velocity it had before the latest step
  bool stale = true;                    // members or settings changed: build again before use

  // The collider behind compound child `child`, or nullptr (one that left the world).
  Collider* colliderAt(int child) const;
  btRigidBody* rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
  Mobility mobility() const;
};

inline Actor* actorOf(const btCollisionObject* o) {
  return o ? static_cast<Actor*>(o->getUserPointer()) : nullptr;
}

// True when the two actors' colliders may touch at all (the broadphase's first test).
bool mayTouch(const Actor& a, const Actor& b);

// The broadphase's test: which actors may touch at all.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Actor* a = actorOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Actor* b = actorOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && mayTouch(*a, *b);
  }
};

// Bullet's world with everything it is made of; the physics world owns one.
struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
};

// An object's layer as the world uses it: outside 0..31 counts as 0.
int layerOf(const Collider& c);

// Builds the Bullet shape of a collider at the given world scale, placed at its centre.
struct BuiltShape {
  std::unique_ptr<btConvexShape> shape;
  btTransform frame;  // in the collider's object frame, scale applied
  float volume;
};
BuiltShape buildShape(const ShapeDesc& desc, engine::Vec3 scale);

}  // namespace sniper::physics
