/*
 * Compares the collider pairs touching after a physics step with those of the step before and
 * turns the difference into events for components. update() gathers Bullet's contact points into
 * one Touch per pair, walks the old and new maps side by side and returns the events without
 * calling anyone; deliver() later sends each one to both sides. The stored touches hold plain
 * collider pointers, so a pair has to be dropped through forget() or forgetIf() before one of its
 * colliders goes away.
 */
#include "platform/physics/contact_tracker.h"

#include <limits>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/physics/bullet_bridge.h"
#include "platform/physics/rigidbody.h"

namespace sniper::physics {

namespace {

// A solid pair starts touching within this distance and goes on touching while Bullet keeps any
// contact point for it (up to its breaking threshold), so a resting body does not flicker.
// Triggers touch while the shapes overlap.
constexpr float kTouchDistance = 0.01f;

void call(engine::Runtime& rt, engine::Component& c, Collider& other, const ContactEvent& e,
          const Collision& collision) {
  switch (e.kind) {
    case ContactEvent::Kind::TriggerEnter:
      rt.guard(c, "onTriggerEnter", [&] { c.onTriggerEnter(other); });
      break;
    case ContactEvent::Kind::TriggerStay:
      rt.guard(c, "onTriggerStay", [&] { c.onTriggerStay(other); });
      break;
    case ContactEvent::Kind::TriggerExit:
      rt.guard(c, "onTriggerExit", [&] { c.onTriggerExit(other); });
      break;
    case ContactEvent::Kind::CollisionEnter:
      rt.guard(c, "onCollisionEnter", [&] { c.onCollisionEnter(collision); });
      break;
  }
}

// Tells one side of the contact, with the velocities and the normal turned to its point of view.
// If self moves at 3 along x and the other at -1, relativeVelocity is -4.
void notify(engine::Runtime& rt, Collider& self, Collider& other, const ContactEvent& e, bool selfFirst) {
  std::vector<engine::GameObject*> hearers{&self.gameObject()};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != hearers.front())
    hearers.push_back(&body->gameObject());
  const engine::Vec3 selfVelocity = selfFirst ? e.firstVelocity : e.secondVelocity;
  const engine::Vec3 otherVelocity = selfFirst ? e.secondVelocity : e.firstVelocity;
  const Collision collision{.collider = &other,
                            .rigidbody = other.attachedRigidbody(),
                            .gameObject = &other.gameObject(),
                            .point = e.point,
                            .normal = selfFirst ? e.normal : -e.normal,
                            .relativeVelocity = otherVelocity - selfVelocity};
  for (engine::GameObject* obj : hearers) {
    // Asked when each object's turn comes, because callbacks on the first object may have
    // deactivated the second.
    if (!obj->activeInHierarchy()) continue;
    // Callbacks may add components, or destroy them (which takes effect at the frame's end): walk a copy.
    const std::vector<engine::Component*> components(obj->components().begin(), obj->components().end());
    for (const auto& c : components)
      if (!c->destroyed()) call(rt, *c, other, e, collision);
  }
}

}  // namespace

// Serials 7 and 3 give {3, 7} in either order, so a pair has one key however Bullet orders its
// bodies.
ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
  const uint64_t x = a.worldSerial();
  const uint64_t y = b.worldSerial();
  return x < y ? Key{x, y} : Key{y, x};
}

// Records the serials along with the references, so that deliver() can tell a collider that left
// and came back from one that stayed.
ContactEvent ContactTracker::eventOf(ContactEvent::Kind kind, const Touch& t) {
  return {.kind = kind,
          .first = engine::refTo(*t.first),
          .second = engine::refTo(*t.second),
          .firstSerial = t.first->worldSerial(),
          .secondSerial = t.second->worldSerial(),
          .point = t.point,
          .normal = t.normal,
          .firstVelocity = t.firstVelocity,
          .secondVelocity = t.secondVelocity};
}

std::vector<ContactEvent> ContactTracker::update(btDispatcher& dispatcher) {
  std::map<Key, Touch> now;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const Actor* a0 = actorOf(manifold.getBody0());
    const Actor* a1 = actorOf(manifold.getBody1());
    if (!a0 || !a1) continue;
    const bool trigger = a0->kind == Actor::Kind::Trigger || a1->kind == Actor::Kind::Trigger;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold.getContactPoint(i);
      Collider* c0 = a0->colliderAt(p.m_index0);
      Collider* c1 = a1->colliderAt(p.m_index1);
      if (!c0 || !c1) continue;
      const Key key = keyOf(*c0, *c1);
      // Distances are negative when shapes overlap. At 0.005 a new solid pair starts touching; at
      // 0.015 it does not, but a pair already in touching_ goes on.
      const float limit = trigger                ? 0.0f
                          : touching_.contains(key) ? std::numeric_limits<float>::infinity()
                                                    : kTouchDistance;
      const float depth = static_cast<float>(p.getDistance());
      if (depth > limit) continue;
      const bool firstIs0 = c0->worldSerial() < c1->worldSerial();
      // A pair can have many contact points but gets one Touch, with first and second in the key's
      // order. The velocities are those from before the step, since the solver has already changed
      // the bodies' current ones.
      auto [it, fresh] = now.try_emplace(key, Touch{.first = firstIs0 ? c0 : c1,
                                                    .second = firstIs0 ? c1 : c0,
                                                    .trigger = trigger,
                                                    .depth = depth,
                                                    .point = {},
                                                    .normal = {},
                                                    .firstVelocity = toVec((firstIs0 ? a0 : a1)->approachVelocity),
                                                    .secondVelocity = toVec((firstIs0 ? a1 : a0)->approachVelocity)});
      Touch& t = it->second;
      // The lowest distance is the deepest point: -0.02 replaces 0.005. A fresh entry already
      // holds this depth, so it needs the separate test to get its point and normal.
      if (fresh || depth < t.depth) {
        t.depth = depth;
        t.point = toVec((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5);
        // Bullet's normal points from body 1 toward body 0.
        const engine::Vec3 n = toVec(p.m_normalWorldOnB);
        t.normal = firstIs0 ? n : -n;
      }
    }
  }

  std::vector<ContactEvent> events;
  auto enter = [&](const Touch& t) {
    events.push_back(eventOf(t.trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter, t));
  };
  auto leave = [&](const Touch& t) {
    // The end of a solid contact is not reported.
    if (t.trigger) events.push_back(eventOf(ContactEvent::Kind::TriggerExit, t));
  };
  // Both maps are sorted by key, so one merge finds every change and emits events in pair order.
  // Old {(1,2), (1,4)} against new {(1,4), (2,3)} leaves (1,2), keeps (1,4) and enters (2,3).
  auto was = touching_.begin();
  auto is = now.begin();
  while (was != touching_.end() || is != now.end()) {
    if (is == now.end() || (was != touching_.end() && was->first < is->first)) {
      leave((was++)->second);
    } else if (was == touching_.end() || is->first < was->first) {
      enter((is++)->second);
    } else {
      // The pair went on touching but changed between trigger and solid: trigger to solid gives
      // TriggerExit and then CollisionEnter, solid to trigger just TriggerEnter.
      if (was->second.trigger != is->second.trigger) {
        leave(was->second);
        enter(is->second);
      } else if (is->second.trigger) {
        events.push_back(eventOf(ContactEvent::Kind::TriggerStay, is->second));
      }
      ++was;
      ++is;
    }
  }
  // Replaced last, because the distance limit and the merge above both read the previous step's
  // pairs.
  touching_ = std::move(now);
  return events;
}

void ContactTracker::forget(const Collider& c) {
  // Matches by serial, so `c` must still be in the world: outside it worldSerial() is 0, which
  // would match none of its pairs.
  std::erase_if(touching_, [&](const auto& entry) {
    return entry.first.first == c.worldSerial() || entry.first.second == c.worldSerial();
  });
}

void ContactTracker::forgetIf(const std::function<bool(const Collider&, const Collider&)>& drop) {
  std::erase_if(touching_, [&](const auto& entry) { return drop(*entry.second.first, *entry.second.second); });
}

void deliver(engine::Runtime& rt, const ContactEvent& e) {
  // The colliders are looked up again for the second side, as callbacks on the first may destroy
  // or disable either one. A collider that touched as serial 5 and rejoined as 9 no longer
  // matches, and delivery stops.
  for (const bool firstSide : {true, false}) {
    Collider* first = e.first.get();
    Collider* second = e.second.get();
    if (!first || !second || first->worldSerial() != e.firstSerial || second->worldSerial() != e.secondSerial)
      return;
    if (firstSide)
      notify(rt, *first, *second, e, true);
    else
      notify(rt, *second, *first, e, false);
  }
}

}  // namespace sniper::physics
