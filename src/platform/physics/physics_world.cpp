/*
 * Mirrors the scene's colliders and rigid bodies as Bullet collision objects, steps Bullet, and
 * carries the resulting poses and contacts back. Components joining only enter lists; sync() later
 * gives them actors, groups a body's solid colliders into one actor, and then either rebuilds an
 * actor marked stale or moves it to its owner's pose. A step runs sync, velocity bookkeeping, the
 * simulation, the write-back and then the contact events, in that order. Changes to shape, mass or
 * membership mostly just set the stale flag, so several changes between two syncs cost one
 * rebuild. Layer masks and ignored pairs decide what may touch, and changing them makes Bullet
 * test the affected pairs again.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sniper::physics {

namespace {

constexpr float kFriction = 0.7746f;        // Bullet multiplies both sides' friction: 0.6 together
constexpr float kMinMass = 1e-3f;
// A solid ball's inertia is 2/5 x mass x radius², so 0.4 x 0.25 = 0.1 for one kilogram.
constexpr float kNoColliderInertia = 0.1f;  // per kilogram, as a ball of radius 0.5

// Bullet scales velocity by (1 - damping)^dt; drag means a factor (1 - drag x dt) per step.
btScalar bulletDamping(float drag) {
  // Written as a negated test so that a drag that is not a number also gives no damping.
  if (!(drag > 0)) return 0;
  const double dt = engine::Time::kFixedStep;
  // With a step of 0.02 s, a drag of 50 or more would make the factor zero or negative; the floor
  // stops the body dead instead of reversing it.
  const double perStep = std::max(1.0 - drag * dt, 0.0);
  // Undoes Bullet's power of dt. Drag 1 at 0.02 s gives 0.98 per step; 0.98^50 is about 0.364, so
  // the damping is about 0.636, and Bullet's 0.364^0.02 is 0.98 again.
  return static_cast<btScalar>(1.0 - std::pow(perStep, 1.0 / dt));
}

// Gives a pair one key whichever way round it is named: (7, 3) and (3, 7) both become (3, 7).
std::pair<uint64_t, uint64_t> ordered(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

}  // namespace

// Where a collider belongs at present. place() compares it with the collider's actor to tell
// whether the collider must change actors.
struct PhysicsWorld::Placement {
  Actor::Kind kind;
  // Null for characters, for statics and for triggers with no body on their object or above it.
  Rigidbody* body;
};

// ---- set-up ----

PhysicsWorld::PhysicsWorld(engine::Runtime& rt) : rt_(rt), bt_(std::make_unique<BulletWorld>()) {
  layerMasks_.fill(kAllLayers);
  bt_->world.setForceUpdateAllAabbs(false);  // moved actors update their own
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  // Bullet's hook for child shapes of two compounds is one per process; it keeps no state.
  gCompoundCompoundChildShapePairCallback = &PhysicsWorld::childPairAllowed;
  // The callback holds `this`, so the destructor has to clear it.
  rt_.setPhysicsStep([this](double dt) { step(dt); });
}

// The step hook goes first, so that no step can reach a world being torn down. Components may
// outlive the world, so their pointers back into it are cleared.
PhysicsWorld::~PhysicsWorld() {
  rt_.setPhysicsStep(nullptr);
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->actor_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    b->world_ = nullptr;
    b->actor_ = nullptr;
  }
  // Bullet's world holds raw pointers to these objects, so they leave it before clear() frees
  // them.
  for (const auto& a : actors_)
    if (a->object) bt_->world.removeCollisionObject(a->object.get());
  actors_.clear();
}

void PhysicsWorld::setGravity(engine::Vec3 g) {
  gravity_ = g;
  for (const auto& a : actors_)
    if (btRigidBody* body = a->rigid(); body && a->settings.gravity) {
      // Gravity is set body by body because makeObject turns off Bullet's world gravity for them.
      // Bodies with gravity off are skipped here and keep zero.
      body->setGravity(toBt(g));
      // A sleeping body would not respond to the new gravity until something else woke it.
      body->activate();
    }
}

// ---- layers and ignored pairs ----

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  // The layers index an array and serve as shift counts, so they must be in range before either
  // use.
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
    rt_.log().error("ignoreLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  const uint32_t before = layerMasks_[a];
  const auto set = [ignore](uint32_t& mask, int layer) {
    // Both directions are kept in step: ignoring layers 3 and 5 clears bit 5 of entry 3 and bit 3
    // of entry 5. Looking at one side is therefore enough, here and in collides().
    mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
  };
  set(layerMasks_[a], b);
  set(layerMasks_[b], a);
  if (layerMasks_[a] == before) return;
  // Contacts that are no longer allowed are dropped before the pairs are refreshed, so the parting
  // is not reported as an exit.
  forgetIgnoredContacts();
  for (const auto& actor : actors_)
    if (std::any_of(actor->builds.begin(), actor->builds.end(),
                    [&](const ColliderBuild& cb) { return cb.layer == a || cb.layer == b; }))
      refreshPairs(*actor);
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) return false;
  return !((layerMasks_[a] >> b) & 1u);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  // Pairs are keyed by the serial given on joining, which means nothing for a collider outside
  // this world.
  if (a.world_ != this || b.world_ != this) return;
  const auto key = ordered(a.serial_, b.serial_);
  // insert and erase report whether the set changed, so repeating a call does no further work.
  const bool changed = ignore ? ignoredPairs_.insert(key).second : ignoredPairs_.erase(key) > 0;
  if (!changed) return;
  forgetIgnoredContacts();
  for (Collider* c : {&a, &b})
    if (c->actor_) refreshPairs(*c->actor_);
}

bool PhysicsWorld::collisionIgnored(const Collider& a, const Collider& b) const {
  return a.world_ == this && b.world_ == this && ignoredPairs_.contains(ordered(a.serial_, b.serial_));
}

bool PhysicsWorld::collides(const Collider& a, const Collider& b) const {
  return ((layerMasks_[layerOf(a)] >> layerOf(b)) & 1u) && !ignoredPairs_.contains(ordered(a.serial_, b.serial_));
}

// Bullet pairs whole objects, but one body's compound can hold colliders on different layers, so
// the rules are checked again for each pair of children. The hook has no context argument; the
// world is found through the collider that buildShapes stored in the shape. A shape whose collider
// was detached has a null pointer and touches nothing.
bool PhysicsWorld::childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  return ca && cb && ca->world_ && ca->world_->collides(*ca, *cb);
}

void PhysicsWorld::forgetIgnoredContacts() {
  contacts_.forgetIf([this](const Collider& x, const Collider& y) { return !collides(x, y); });
}

// Bullet tests a pair once, when the two first overlap: a changed rule needs fresh pairs.
void PhysicsWorld::refreshPairs(Actor& a) {
  // An actor without an object has no pairs yet; its first build creates them under the current
  // rules.
  if (!a.object) return;
  bt_->world.refreshBroadphaseProxy(a.object.get());
  // A body resting on something it may now pass through would otherwise stay asleep in mid-air.
  wakeAround(*a.object);
}

// ---- joining and leaving ----

void PhysicsWorld::add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  // Serials start at 1 and are not reused, so a collider that leaves and rejoins does not inherit
  // old ignored pairs.
  c.serial_ = ++nextSerial_;
  colliders_.push_back(&c);
}

void PhysicsWorld::remove(Collider& c) {
  contacts_.forget(c);
  // Must run while the serial still identifies this stay in the world.
  std::erase_if(ignoredPairs_, [&](const auto& p) { return p.first == c.serial_ || p.second == c.serial_; });
  detach(c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
}

void PhysicsWorld::add(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  bodies_.push_back(&b);
  // With two bodies on one object the first to join carries it; try_emplace leaves that entry
  // alone.
  bodyOn_.try_emplace(&b.gameObject(), &b);
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (Actor* a = b.actor_) {
    // The whole actor is about to go, so the colliders are cut loose directly instead of through
    // detach(). place() then finds them a body further up or makes them static.
    for (Collider* c : a->colliders) c->actor_ = nullptr;  // placed again at the next sync
    destroyActor(*a);
  }
  for (const auto& a : actors_)
    if (a->body == &b) {  // a trigger that rode on it
      // The trigger's actor survives, so its pointer must not outlive the body.
      a->body = nullptr;
      a->stale = true;
    }
  std::erase(bodies_, &b);
  const engine::GameObject* owner = &b.gameObject();
  // If this body carried the object, the earliest remaining body on the same object takes over.
  if (auto it = bodyOn_.find(owner); it != bodyOn_.end() && it->second == &b) {
    bodyOn_.erase(it);
    for (Rigidbody* other : bodies_)
      if (&other->gameObject() == owner) {
        bodyOn_.emplace(owner, other);
        break;
      }
  }
  b.world_ = nullptr;
  b.actor_ = nullptr;
  b.velocity_ = b.angularVelocity_ = engine::Vec3(0);
}

// Climbs from the collider's own object towards the root and stops at the first object with a
// body, so a wheel under a car moves with the car unless it has a body of its own.
Rigidbody* PhysicsWorld::bodyFor(const Collider& c) const {
  for (const engine::GameObject* o = &c.gameObject(); o; o = o->parent())
    if (auto it = bodyOn_.find(o); it != bodyOn_.end()) return it->second;
  return nullptr;
}

// ---- catching up with the scene ----

void PhysicsWorld::sync() {
  // Bodies come first because attach() dereferences the body's actor, which refreshBody creates.
  for (Rigidbody* b : bodies_) refreshBody(*b);
  for (Collider* c : colliders_) place(*c);
  // Runs after every collider is placed: placing can add or destroy actors, and a body then gains
  // all its new colliders in one rebuild.
  for (const auto& a : actors_) {
    if (a->stale)
      build(*a);
    else
      follow(*a);
  }
}

void PhysicsWorld::refreshBody(Rigidbody& b) {
  if (!b.actor_) {
    b.actor_ = &newActor({Actor::Kind::Body, &b}, b.gameObject());
    return;
  }
  Actor& a = *b.actor_;
  // The pending rebuild reads the settings afresh in makeObject.
  if (a.stale) return;
  const BodySettings now = settingsOf(b);
  // Mass and kinematic state go into the construction of the Bullet body and its inertia, so they
  // need a rebuild; other settings can be changed on the live body.
  if (now.mass != a.settings.mass || now.kinematic != a.settings.kinematic)
    a.stale = true;
  else if (now != a.settings)
    applySettings(a);
}

void PhysicsWorld::place(Collider& c) {
  Placement where{Actor::Kind::Static, nullptr};
  // Checked before bodies and triggers, so a character keeps an actor of its own even below a
  // rigid body.
  if (c.isCharacter()) {
    where.kind = Actor::Kind::Character;
  } else {
    where.body = bodyFor(c);
    where.kind = c.isTrigger ? Actor::Kind::Trigger : where.body ? Actor::Kind::Body : Actor::Kind::Static;
  }
  // If the actor still fits, only the shape inputs can have changed. Otherwise the collider moves:
  // turning on isTrigger under a body, for example, takes it out of the body's compound and gives
  // it a separate actor that remembers the body.
  if (Actor* a = c.actor_; a && a->kind == where.kind && a->body == where.body) {
    if (!a->stale && moved(*a, c)) a->stale = true;
    return;
  }
  detach(c);
  attach(c, where);
}

void PhysicsWorld::attach(Collider& c, const Placement& where) {
  // Solid colliders of a body share its actor; any other kind gets a new actor holding this one
  // collider.
  Actor& a = where.kind == Actor::Kind::Body ? *where.body->actor_ : newActor(where, c.gameObject());
  a.colliders.push_back(&c);
  // Keeps `builds` parallel to `colliders`, index for index. buildShapes fills the blank entry.
  a.builds.emplace_back();
  a.stale = true;
  c.actor_ = &a;
}

void PhysicsWorld::detach(Collider& c) {
  Actor* a = c.actor_;
  if (!a) return;
  c.actor_ = nullptr;
  const auto at = std::find(a->colliders.begin(), a->colliders.end(), &c) - a->colliders.begin();
  a->colliders.erase(a->colliders.begin() + at);
  a->builds.erase(a->builds.begin() + at);
  // Bullet keeps the old shapes until the rebuild; they must not name the collider meanwhile.
  for (const auto& s : a->shapes)
    if (s->getUserPointer() == &c) s->setUserPointer(nullptr);
  a->stale = true;
  // Actors of the other kinds hold a single collider and are now empty. A body's actor stays,
  // since a body without colliders still moves.
  if (a->kind != Actor::Kind::Body) destroyActor(*a);
}

Actor& PhysicsWorld::newActor(const Placement& where, engine::GameObject& owner) {
  auto a = std::make_unique<Actor>();
  a->kind = where.kind;
  a->body = where.body;
  a->owner = &owner;
  actors_.push_back(std::move(a));
  // The reference stays good when the vector grows, because the vector holds pointers to the
  // actors.
  return *actors_.back();
}

void PhysicsWorld::destroyActor(Actor& a) {
  if (a.object) {
    // Wakes what rested on the object while its shape and pose can still be read.
    wakeAround(*a.object);
    bt_->world.removeCollisionObject(a.object.get());
  }
  // Frees the actor: `a` must not be used after this.
  std::erase_if(actors_, [&](const auto& p) { return p.get() == &a; });
}

// The collider's shape inputs, all from local transforms so that a moving body does not see its
// own parts move.
ColliderBuild PhysicsWorld::buildOf(const Actor& a, const Collider& c) const {
  const engine::GameObject& obj = c.gameObject();
  ColliderBuild b{.desc = c.shapeDesc(), .scale = obj.transform().lossyScale(), .layer = layerOf(c), .offset = {}};
  if (&obj == a.owner || a.kind == Actor::Kind::Character) return b;
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
  // Climbs to just below the owner. A child at (1, 0, 0) under a parent at (0, 2, 0) with scale 2
  // and no rotation ends at (0, 2, 0) + 2 x (1, 0, 0) = (2, 2, 0).
  for (const engine::GameObject* o = &obj; o && o != a.owner; o = o->parent()) {
    const engine::Transform& t = o->transform();
    position = t.localPosition() + t.localRotation() * (t.localScale() * position);
    rotation = t.localRotation() * rotation;
  }
  // Only the owner's scale is applied here; its position and rotation come in through frameOf.
  b.offset = {a.owner->transform().lossyScale() * position, rotation};
  return b;
}

bool PhysicsWorld::moved(const Actor& a, const Collider& c) const {
  const auto at = std::find(a.colliders.begin(), a.colliders.end(), &c) - a.colliders.begin();
  // Compares against the inputs recorded at the last build. The collider must be in this actor's
  // list, or the index runs past the end.
  return a.builds[static_cast<size_t>(at)] != buildOf(a, c);
}

// The Bullet pose of an actor whose owner stands at `p`. A character's capsule stays upright.
btTransform PhysicsWorld::frameOf(const Actor& a, const Pose& p) const {
  // Bullet's frame sits at the centre of mass, so `principal` is applied on top of the owner's
  // pose; writeBack undoes it.
  if (a.kind != Actor::Kind::Character) return toBt(p) * a.principal;
  // Needs buildShapes to have run first. The owner's rotation swings the capsule's centre around
  // but does not tilt the capsule.
  const ColliderBuild& b = a.builds.front();
  return btTransform(btQuaternion::getIdentity(), toBt(p.position + p.rotation * (b.desc.center * b.scale)));
}

void PhysicsWorld::build(Actor& a) {
  // A body keeps its motion through a rebuild; a new one starts with what was given before.
  btVector3 linear(0, 0, 0);
  btVector3 angular(0, 0, 0);
  btVector3 force(0, 0, 0);
  btVector3 torque(0, 0, 0);
  if (btRigidBody* old = a.rigid()) {
    linear = old->getLinearVelocity();
    angular = old->getAngularVelocity();
    // Forces given since the last step are still waiting in the old body and would be lost with
    // it.
    force = old->getTotalForce();
    torque = old->getTotalTorque();
  } else if (a.kind == Actor::Kind::Body) {
    linear = toBt(a.body->velocity_);
    angular = toBt(a.body->angularVelocity_);
  }
  // The old object points at the old shapes, so it goes before they are cleared.
  if (a.object) {
    wakeAround(*a.object);
    bt_->world.removeCollisionObject(a.object.get());
    a.object.reset();
  }
  a.shapes.clear();
  buildShapes(a);
  makeObject(a);
  // These are the new settings, read by makeObject. A kinematic body gets its velocity from its
  // movement in prepareStep instead.
  if (btRigidBody* body = a.rigid(); body && !a.settings.kinematic) {
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    body->applyCentralForce(force);
    body->applyTorque(torque);
  }
  a.stale = false;
}

void PhysicsWorld::buildShapes(Actor& a) {
  if (a.colliders.empty()) {
    a.shapes.push_back(std::make_unique<btEmptyShape>());
    a.principal.setIdentity();
    // A body of mass 2 gets 0.2 about each axis, so torques can still turn it without any shape.
    if (a.body) a.inertia = btVector3(1, 1, 1) * kNoColliderInertia * std::max(a.body->mass, kMinMass);
    return;
  }
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<float> volumes;
  for (size_t i = 0; i < a.colliders.size(); ++i) {
    a.builds[i] = buildOf(a, *a.colliders[i]);
    BuiltShape s = buildShape(a.builds[i].desc, a.builds[i].scale);
    s.shape->setUserPointer(a.colliders[i]);
    // A character's centre offset is already part of frameOf, so its capsule sits at the
    // compound's origin.
    const btTransform frame = a.kind == Actor::Kind::Character ? btTransform::getIdentity() : toBt(a.builds[i].offset) * s.frame;
    compound->addChildShape(frame, s.shape.get());
    volumes.push_back(s.volume);
    // The compound holds only raw pointers to its children; `shapes` owns them.
    a.shapes.push_back(std::move(s.shape));
  }
  a.principal.setIdentity();
  if (a.kind == Actor::Kind::Body) centreOnMass(a, *compound, volumes);
  // The compound goes in last, because makeObject takes the last shape as the object's own.
  a.shapes.push_back(std::move(compound));
}

// Moves a body's frame to its centre of mass and principal axes: the volume-weighted centre of
// its colliders, each of the same density.
void PhysicsWorld::centreOnMass(Actor& a, btCompoundShape& compound, const std::vector<float>& volumes) const {
  const float mass = std::max(a.body->mass, kMinMass);
  float total = 0;
  for (float v : volumes) total += v;
  std::vector<btScalar> masses;
  // Volumes 1 and 3 with mass 8 give masses 2 and 6. If the volumes add up to zero the mass is
  // shared equally, which avoids dividing by zero.
  for (float v : volumes) masses.push_back(total > 0 ? v / total * mass : mass / static_cast<float>(volumes.size()));
  compound.calculatePrincipalAxisTransform(masses.data(), a.principal, a.inertia);
  // The body's frame moves by `principal` and the children by its inverse, so the colliders stay
  // where they were in the world.
  const btTransform toPrincipal = a.principal.inverse();
  for (int i = 0; i < compound.getNumChildShapes(); ++i)
    compound.updateChildTransform(i, toPrincipal * compound.getChildTransform(i), false);
  // The loop skips the bounds update for each child; this does it once for them all.
  compound.recalculateLocalAabb();
}

void PhysicsWorld::makeObject(Actor& a) {
  btCollisionShape* shape = a.shapes.back().get();
  // Recorded now so that follow() does not take the starting pose for a move.
  a.followed = poseOf(*a.owner);
  const btTransform at = frameOf(a, a.followed);
  if (a.kind == Actor::Kind::Body) {
    a.settings = settingsOf(*a.body);
    if (!(a.settings.mass >= kMinMass))
      rt_.log().error("Rigidbody on " + a.owner->path() + ": mass " + std::to_string(a.settings.mass) +
                      " is below 0.001; using 0.001");
    if (!(a.body->maxAngularVelocity >= 0))
      rt_.log().error("Rigidbody on " + a.owner->path() + ": maxAngularVelocity " +
                      std::to_string(a.body->maxAngularVelocity) + " is below 0; using 0");
    const bool kinematic = a.settings.kinematic;
    // Bullet treats mass 0 as immovable by contacts, as a kinematic body must be. There is no
    // motion state; writeBack reads the pose from the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : std::max(a.settings.mass, kMinMass), nullptr,
                                                  shape, kinematic ? btVector3(0, 0, 0) : a.inertia);
    info.m_startWorldTransform = at;
    info.m_friction = kFriction;
    auto body = std::make_unique<btRigidBody>(info);
    // Has to be set before addRigidBody, which would otherwise give the body the world's gravity.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Its moves come from its transform, so it must not fall asleep between them.
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->setUserPointer(&a);
    btRigidBody* raw = body.get();
    a.object = std::move(body);
    // Bullet's own groups let everything through, leaving the decision to the layer and pair
    // rules.
    bt_->world.addRigidBody(raw, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    applySettings(a);
  } else {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape);
    obj->setWorldTransform(at);
    obj->setFriction(kFriction);
    // Things that can move are flagged kinematic; a trigger without a body counts as static.
    const bool rides = a.kind == Actor::Kind::Character || (a.kind == Actor::Kind::Trigger && a.body);
    int flags = rides ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed.
    if (a.kind == Actor::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Triggers and characters stay awake so that contacts with resting bodies are still seen.
    if (a.kind != Actor::Kind::Static) obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(&a);
    a.object = std::move(obj);
    bt_->world.addCollisionObject(a.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  }
  wakeAround(*a.object);
}

void PhysicsWorld::applySettings(Actor& a) {
  btRigidBody& body = *a.rigid();
  a.settings = settingsOf(*a.body);
  body.setDamping(bulletDamping(a.settings.drag), bulletDamping(a.settings.angularDrag));
  body.setGravity(a.settings.gravity ? toBt(gravity_) : btVector3(0, 0, 0));
  body.activate();
}

void PhysicsWorld::follow(Actor& a) {
  const Pose now = poseOf(*a.owner);
  // `followed` is the last pose Bullet and the scene agreed on, so a difference means the
  // transform was moved from outside.
  if (now != a.followed) putAt(a, now);
}

void PhysicsWorld::putAt(Actor& a, const Pose& pose) {
  a.followed = pose;
  btCollisionObject& obj = *a.object;
  // Static objects wake their surroundings twice, at the old place and at the new one, since the
  // two areas need not overlap.
  if (a.kind == Actor::Kind::Static) wakeAround(obj);  // what rested on it
  const btTransform at = frameOf(a, pose);
  obj.setWorldTransform(at);
  // A kinematic body keeps its interpolation pose: Bullet takes its velocity from the difference.
  if (a.kind != Actor::Kind::Body || !a.settings.kinematic) obj.setInterpolationWorldTransform(at);
  obj.activate();
  // Bullet's own bounds update passes over inactive objects, so a moved static would keep its old
  // bounds without this.
  bt_->world.updateSingleAabb(&obj);
  if (a.kind == Actor::Kind::Static) wakeAround(obj);  // what it now meets
}

void PhysicsWorld::wakeAround(const btCollisionObject& obj) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      // upcast gives null for triggers, characters and statics. A plain activate() also leaves
      // kinematic bodies as they are.
      if (btRigidBody* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject)))
        body->activate();
      return true;
    }
  } waker;
  btVector3 lo;
  btVector3 hi;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), lo, hi);
  bt_->broadphase.aabbTest(lo, hi, waker);
}

// ---- the step ----

void PhysicsWorld::step(double dt) {
  sync();
  // Comes before the simulation because solving contacts changes the velocities recorded here.
  prepareStep(dt);
  limitSpin();  // what torques and impulses gave since the last step
  bt_->world.stepSimulation(static_cast<btScalar>(dt), 0);  // exactly one step of dt
  limitSpin();  // what the contacts gave
  writeBack();
  bt_->world.updateAabbs();  // queries until the next step see where bodies ended up
  // Goes last, so listeners find transforms already written back.
  for (const ContactEvent& e : contacts_.update(bt_->dispatcher)) deliver(rt_, e);
}

void PhysicsWorld::prepareStep(double dt) {
  for (const auto& a : actors_) {
    btRigidBody* body = a->rigid();
    if (!body) continue;
    if (a->settings.kinematic) {
      // Bullet gives a kinematic body the velocity of its move since the last step (from its
      // interpolation pose) when the step starts; the contacts below want it now.
      btVector3 linear;
      btVector3 angular;
      // A body moved 0.1 units during a 0.02 s step gets 5 units per second.
      btTransformUtil::calculateVelocity(body->getInterpolationWorldTransform(), body->getWorldTransform(),
                                         static_cast<btScalar>(dt), linear, angular);
      body->setLinearVelocity(linear);
      body->setAngularVelocity(angular);
    }
    a->approachVelocity = body->getLinearVelocity();
  }
  // A second pass, because a trigger copies its body's value and may come before that body in the
  // list.
  for (const auto& a : actors_)
    if (a->kind == Actor::Kind::Trigger)
      a->approachVelocity = a->body && a->body->actor_ ? a->body->actor_->approachVelocity : btVector3(0, 0, 0);
}

void PhysicsWorld::limitSpin() {
  for (const auto& a : actors_) {
    btRigidBody* body = a->rigid();
    if (!body || !a->body || a->settings.kinematic) continue;
    // Read from the component on each call, so a change needs no rebuild.
    const float set = a->body->maxAngularVelocity;
    const btScalar limit = set >= 0 ? set : 0;  // a mistake (below 0, not a number) holds it still
    const btVector3 spin = body->getAngularVelocity();
    const btScalar rate = spin.length();
    // Scaling keeps the axis: a spin of 14 with limit 7 is halved. The rate is above a limit of at
    // least 0 here, so the division is never by zero.
    if (rate > limit) body->setAngularVelocity(spin * (limit / rate));
  }
}

void PhysicsWorld::writeBack() {
  for (const auto& a : actors_) {
    btRigidBody* body = a->rigid();
    // Kinematic bodies take their pose from the transform, not the reverse, and a sleeping body
    // has not moved.
    if (!body || a->settings.kinematic || !body->isActive()) continue;
    const btTransform at = body->getWorldTransform() * a->principal.inverse();
    engine::Transform& t = a->owner->transform();
    t.setPosition(toVec(at.getOrigin()));
    t.setRotation(toQuat(at.getRotation()));
    // Read back from the transform rather than from `at`, so that rounding on the way through
    // parent objects does not look like a move by game code at the next sync.
    a->followed = poseOf(*a->owner);
  }
}

}  // namespace sniper::physics
