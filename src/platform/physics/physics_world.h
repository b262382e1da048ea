#pragma once
// PhysicsWorld: the runtime's physics, on Bullet. One per runtime, made on first use
// (`rt.service<physics::PhysicsWorld>()`); it hooks itself into the runtime's fixed step.
//
// Each physics step (0.02 s of scaled time, after the components' onFixedUpdate):
//   1. the world catches up with the scene: colliders and bodies that joined or left, changed
//      fields, and transforms moved by game code (static colliders, triggers, kinematic bodies
//      follow them; a dynamic body moved by game code is placed there);
//   2. Bullet advances by exactly one step (each dynamic body's spin held to its
//      maxAngularVelocity before and after);
//   3. dynamic bodies write their poses back to their transforms;
//   4. contact events go out, ordered by the colliders' order of joining the world: trigger
//      enter (first step of overlap), stay (each later step), exit (first step apart), and
//      collision enter (first step two solid colliders touch). See collider.h for who hears them.
// Queries catch up with the scene first, so they see transforms as game code last set them;
// they live in physics_queries.cpp, the stepping and the actors' upkeep in physics_world.cpp,
// and what both share of Bullet in bullet_bridge.h.
//
// Contacts need at least one moving side: two static colliders never touch; a solid pair needs
// a dynamic body on one side; a trigger needs a body or a character controller on one side.
// Layers: each collider is on its object's layer (0..31). Two colliders touch only when their
// layers collide (all pairs do, until ignoreLayerCollision) and their pair is not ignored.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/contact_tracker.h"

namespace sniper::engine {
class GameObject;
class Runtime;
}  // namespace sniper::engine

class btCollisionShape;
class btCollisionObject;
class btCompoundShape;
class btTransform;

namespace sniper::physics {

class CharacterController;
class Collider;
class Rigidbody;
struct Actor;
struct BulletWorld;
struct ColliderBuild;
struct Pose;

// Whether a query reports trigger colliders.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

struct RaycastHit {
  engine::Vec3 point{0};
  engine::Vec3 normal{0};  // the surface's outward normal
  float distance = 0;      // from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with, or nullptr
  engine::GameObject* gameObject = nullptr;
};

// What a character's sweep ran into.
struct SweepHit {
  float fraction;  // of the way from start to end
  engine::Vec3 normal;
};

class PhysicsWorld {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kLayers = 32;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(engine::Runtime& rt);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  engine::Runtime& runtime() const { return rt_; }

  // Gravity for every body that uses it; (0, -9.81, 0) by default.
  engine::Vec3 gravity() const { return gravity_; }
  void setGravity(engine::Vec3 g);

  // Makes colliders on layers a and b pass through each other (or collide again). Layers
  // outside 0..31 are refused with a logged error. Pairs touching now part without an exit.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layerCollisionIgnored(int a, int b) const;
  // The same for two colliders; it only applies while both are in the world and is forgotten
  // when either leaves it.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool collisionIgnored(const Collider& a, const Collider& b) const;

  // Whether queries report triggers when they ask for TriggerQuery::UseGlobal; true by default.
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  // The nearest collider on a layer in `layerMask` that a ray from `origin` along `direction`
  // meets within `maxDistance`, or nullopt. Colliders the ray starts inside are not hit.
  std::optional<RaycastHit> raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance = kInfinity,
                                    uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider the ray meets, nearest first.
  std::vector<RaycastHit> raycastAll(engine::Vec3 origin, engine::Vec3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider touching or inside the sphere, in order of joining the world.
  std::vector<Collider*> overlapSphere(engine::Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerQuery triggers = TriggerQuery::UseGlobal);

  // ---- for the physics components (game code does not call these) ----
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  // Brings Bullet up to date with the scene (step 1 above).
  void sync();
  // Notices a body's changed fields: drag and gravity apply at once, a new mass or kinematic
  // switch marks it for rebuilding; a body new to the world gets its actor.
  void refreshBody(Rigidbody& b);
  // The rigid body a collider in the world moves with: the nearest on its object or an ancestor.
  Rigidbody* bodyFor(const Collider& c) const;
  // True when two colliders' layers collide and their pair is not ignored.
  bool collides(const Collider& a, const Collider& b) const;
  // The first solid collider a character's capsule meets moving from `from` to `to` (its
  // centre, world space), skipping what it may not collide with.
  std::optional<SweepHit> sweep(const CharacterController& cc, engine::Vec3 from, engine::Vec3 to);
  // The character's centre moved out of any solid it overlaps (dynamic bodies excepted).
  engine::Vec3 pushOut(const CharacterController& cc, engine::Vec3 center);
  // Puts the character's capsule centre at `center` and its object with it.
  void placeCharacter(CharacterController& cc, engine::Vec3 center);

 private:
  struct Placement;

  void step(double dt);
  void prepareStep(double dt);
  void writeBack();
  // Cuts every dynamic body's spin back to its maxAngularVelocity.
  void limitSpin();
  void place(Collider& c);
  void detach(Collider& c);
  void attach(Collider& c, const Placement& where);
  Actor& newActor(const Placement& where, engine::GameObject& owner);
  void destroyActor(Actor& a);
  void build(Actor& a);
  void buildShapes(Actor& a);
  void centreOnMass(Actor& a, btCompoundShape& compound, const std::vector<float>& volumes) const;
  void makeObject(Actor& a);
  void applySettings(Actor& a);
  ColliderBuild buildOf(const Actor& a, const Collider& c) const;
  bool moved(const Actor& a, const Collider& c) const;
  btTransform frameOf(const Actor& a, const Pose& p) const;
  void follow(Actor& a);
  void putAt(Actor& a, const Pose& pose);
  void wakeAround(const btCollisionObject& obj);
  void refreshPairs(Actor& a);
  void forgetIgnoredContacts();
  bool acceptsHit(const Collider& c, uint32_t layerMask, TriggerQuery triggers) const;
  static bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

  engine::Runtime& rt_;
  std::unique_ptr<BulletWorld> bt_;
  std::vector<std::unique_ptr<Actor>> actors_;  // in creation order
  std::vector<Collider*> colliders_;             // in the world, in joining order
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<const engine::GameObject*, Rigidbody*> bodyOn_;  // the body each object carries
  std::array<uint32_t, kLayers> layerMasks_;     // bit b of entry a: layers a and b collide
  std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;  // collider serials, lower first
  ContactTracker contacts_;
  engine::Vec3 gravity_{0, -9.81f, 0};
  uint64_t nextSerial_ = 0;
  bool queriesHitTriggers_ = true;
};

}  // namespace sniper::physics
