/*
 * Runs rays, sphere overlaps and capsule sweeps through Bullet, with collector callbacks that map
 * each reported compound child back to its Collider. raycastAll() and overlapSphere() check their
 * input, call sync(), filter with acceptsHit() and return results in a fixed order; raycast()
 * takes the first of raycastAll(). sweep() and pushOut() do not sync: they work with the
 * character's existing actor, filter with collides() and only compute, leaving it to
 * placeCharacter() to write the result to the transform.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

// The physics world's queries: rays and spheres for game code, sweeps and push-outs for the
// character controllers. Each reads Bullet's world as the last sync left it.
namespace sniper::physics {

namespace {

constexpr float kMaxRayLength = 1e5f;  // a ray "to infinity" ends here
// Lets a query of radius 0 work as a tiny ball.
constexpr float kMinProbeRadius = 1e-4f;
// Overlaps shallower than this are left alone, so pushOut() can stop without reaching exactly
// zero.
constexpr float kPenetrationSlop = 1e-3f;
constexpr int kPushOutPasses = 4;

}  // namespace

bool PhysicsWorld::acceptsHit(const Collider& c, uint32_t layerMask, TriggerQuery triggers) const {
  // layerOf() stays within 0..31, which keeps the shift defined. Layer 3 passes when bit 3 is set,
  // as in mask 8.
  if (!((layerMask >> layerOf(c)) & 1u)) return false;
  // A character counts as solid even with isTrigger set.
  if (!c.isTrigger || c.isCharacter()) return true;
  return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && queriesHitTriggers_);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, TriggerQuery triggers) {
  const float length = glm::length(direction);
  const float reach = std::min(maxDistance, kMaxRayLength);
  // The negated comparisons also turn away NaN. An infinite maxDistance is fine, since reach is
  // already capped at kMaxRayLength.
  if (!(length > 0) || !finite(direction) || !finite(origin) || !(reach > 0)) return {};
  sync();
  // The direction need not be a unit vector: (0, 0, 5) becomes (0, 0, 1), so distances stay in
  // world units.
  const engine::Vec3 dir = direction / length;
  const btVector3 from = toBt(origin);

  struct Collector : btCollisionWorld::RayResultCallback {
    std::function<bool(const Collider&)> wanted;
    std::vector<std::tuple<btScalar, Collider*, btVector3>> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      // For a compound shape Bullet reports the child's index in m_triangleIndex. Without shape
      // info, -1 makes colliderAt() return nullptr and the hit is dropped.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const Actor* actor = actorOf(r.m_collisionObject);
      Collider* c = actor ? actor->colliderAt(child) : nullptr;
      if (c && wanted(*c)) {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.emplace_back(r.m_hitFraction, c, n);
        m_collisionObject = r.m_collisionObject;
      }
      return m_closestHitFraction;  // keep looking: every hit is collected
    }
  } collector;
  // Bullet's convex ray tests do not hit a shape the ray starts inside, as queries promise.
  collector.wanted = [&](const Collider& c) { return acceptsHit(c, layerMask, triggers); };
  bt_->world.rayTest(from, toBt(origin + dir * reach), collector);

  std::vector<RaycastHit> hits;
  for (const auto& [fraction, c, n] : collector.hits) {
    // Bullet's fraction is relative to the ray as cast: 0.2 of a reach of 50 is 10 units.
    const float distance = static_cast<float>(fraction) * reach;
    hits.push_back({.point = origin + dir * distance,
                    .normal = glm::normalize(toVec(n)),
                    .distance = distance,
                    .collider = c,
                    .rigidbody = bodyFor(*c),
                    .gameObject = &c->gameObject()});
  }
  // Equal distances fall back to joining order, so the result does not depend on the order Bullet
  // visits objects in. raycast() relies on the nearest hit being first.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->serial_ < y.collider->serial_;
  });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                                                uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> hits = raycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(engine::Vec3 center, float radius, uint32_t layerMask,
                                                   TriggerQuery triggers) {
  if (!(radius >= 0) || !std::isfinite(radius) || !finite(center)) return {};
  sync();
  btSphereShape sphere(std::max(radius, kMinProbeRadius));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

  struct Collector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // The probe may be reported on either side, and the child index must come from the other
      // one.
      const bool probeFirst = w0->getCollisionObject() == probe;
      const Actor* actor = actorOf((probeFirst ? w1 : w0)->getCollisionObject());
      // A positive distance is a gap, so only shapes that touch or overlap the sphere count.
      if (Collider* c = actor ? actor->colliderAt(probeFirst ? index1 : index0) : nullptr; c && cp.getDistance() <= 0)
        found.push_back(c);
      return 0;
    }
  } collector;
  collector.probe = &probe;
  bt_->world.contactTest(&probe, collector);

  std::vector<Collider*> found;
  // One collider can report several contact points but is listed once.
  for (Collider* c : collector.found)
    if (acceptsHit(*c, layerMask, triggers) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
  std::sort(found.begin(), found.end(), [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
  return found;
}

// ---- character controllers ----

std::optional<SweepHit> PhysicsWorld::sweep(const CharacterController& cc, engine::Vec3 from, engine::Vec3 to) {
  const Actor* self = cc.actor_;
  // No result can mean a clear path, but also a character without a Bullet object or a position
  // that is not finite.
  if (!self || !self->object || !finite(from) || !finite(to)) return std::nullopt;

  struct Collector : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld* world = nullptr;
    const CharacterController* cc = nullptr;
    btVector3 motion;
    btVector3 normal{0, 1, 0};
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      const Actor* actor = actorOf(r.m_hitCollisionObject);
      if (!actor || actor == cc->actor_ || actor->kind == Actor::Kind::Trigger) return m_closestHitFraction;
      const Collider* c = actor->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
      if (!c || !world->collides(*cc, *c)) return m_closestHitFraction;
      const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Without this a capsule resting on a floor could not slide: motion (1, 0, 0) against normal
      // (0, 1, 0) gives 0 and is ignored, while (1, -1, 0) gives -1 and counts.
      if (n.dot(motion) >= 0) return m_closestHitFraction;  // touching while moving away
      // Lowering the fraction makes Bullet look only for nearer hits, so the last one kept is the
      // nearest. Ignored hits return it unchanged and do not shorten the sweep.
      m_closestHitFraction = r.m_hitFraction;
      normal = n;
      return m_closestHitFraction;
    }
  } collector;
  collector.world = this;
  collector.cc = &cc;
  collector.motion = toBt(to - from);
  // The first shape is the capsule itself; the compound comes last and is not convex, so it cannot
  // be swept. `from` and `to` are therefore capsule centres, not object positions.
  const auto& capsule = static_cast<const btConvexShape&>(*self->shapes.front());
  bt_->world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), toBt(from)),
                             btTransform(btQuaternion::getIdentity(), toBt(to)), collector);
  if (!collector.hasHit()) return std::nullopt;
  return SweepHit{static_cast<float>(collector.m_closestHitFraction), glm::normalize(toVec(collector.normal))};
}

// Returns a centre moved out of static and kinematic colliders, other characters included. The
// transform is untouched, but the Bullet object stays where the last pass tested it until it is
// placed again.
engine::Vec3 PhysicsWorld::pushOut(const CharacterController& cc, engine::Vec3 center) {
  Actor* self = cc.actor_;
  if (!self || !self->object) return center;
  btCollisionObject& obj = *self->object;

  struct Collector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world = nullptr;
    const CharacterController* cc = nullptr;
    const btCollisionObject* self = nullptr;
    btScalar depth = 0;
    btVector3 away{0, 0, 0};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      const bool selfFirst = w0->getCollisionObject() == self;
      const Actor* actor = actorOf((selfFirst ? w1 : w0)->getCollisionObject());
      // Dynamic bodies are skipped because they give way to the character, not the other way
      // round.
      if (!actor || actor->kind == Actor::Kind::Trigger || actor->mobility() == Mobility::Dynamic) return 0;
      const Collider* c = actor->colliderAt(selfFirst ? index1 : index0);
      // depth starts at 0, so gaps never count, and only the deepest overlap of the pass is kept.
      if (!c || !world->collides(*cc, *c) || cp.getDistance() >= depth) return 0;
      depth = cp.getDistance();
      away = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;  // Bullet's normal points toward body 0
      return 0;
    }
  };
  // Each pass undoes the deepest overlap alone and tests again, since leaving one wall may press
  // into another. A distance of -0.05 with normal (0, 1, 0) raises the centre by 0.05.
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    obj.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Collector collector;
    collector.world = this;
    collector.cc = &cc;
    collector.self = &obj;
    bt_->world.contactTest(&obj, collector);
    if (collector.depth > -kPenetrationSlop) break;
    center += toVec(collector.away) * static_cast<float>(-collector.depth);
  }
  return center;
}

void PhysicsWorld::placeCharacter(CharacterController& cc, engine::Vec3 center) {
  engine::Transform& t = cc.transform();
  // Solves for the object's position from the capsule's centre: a centre at y = 5 with a local
  // centre of y = 1, scale 2 and no rotation puts the object at y = 3.
  t.setPosition(center - t.rotation() * (cc.center * t.lossyScale()));
  // Moves the Bullet object along at once, which also replaces the trial position pushOut() left
  // in it.
  if (Actor* a = cc.actor_; a && a->object) putAt(*a, poseOf(*a->owner));
}

}  // namespace sniper::physics
