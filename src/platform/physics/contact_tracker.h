#pragma once
// ContactTracker: which colliders touch, from one physics step to the next, and the events that
// follow: trigger enter, stay and exit, and collision enter.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

class btDispatcher;

namespace sniper::engine {
class Runtime;
}

namespace sniper::physics {

class Collider;

struct ContactEvent {
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  Kind kind;
  engine::Ref<Collider> first;  // of the two, the one that joined the world first
  engine::Ref<Collider> second;
  uint64_t firstSerial = 0;  // their world serials when they touched
  uint64_t secondSerial = 0;
  engine::Vec3 point{0};
  engine::Vec3 normal{0};  // from second toward first
  engine::Vec3 firstVelocity{0};
  engine::Vec3 secondVelocity{0};
};

class ContactTracker {
 public:
  // Reads the touching pairs from Bullet's contact manifolds after a step; returns the events,
  // in the order of the pairs (by the colliders' joining order).
  std::vector<ContactEvent> update(btDispatcher& dispatcher);
  // Drops every pair with `c`, without an event.
  void forget(const Collider& c);
  // Drops the pairs `drop` answers true for, without an event.
  void forgetIf(const std::function<bool(const Collider&, const Collider&)>& drop);

 private:
  using Key = std::pair<uint64_t, uint64_t>;  // serials, lower first
  struct Touch {
    Collider* first;
    Collider* second;
    bool trigger;
    float depth;  // of the deepest point
    engine::Vec3 point;
    engine::Vec3 normal;  // from second toward first
    engine::Vec3 firstVelocity;
    engine::Vec3 secondVelocity;
  };
  static Key keyOf(const Collider& a, const Collider& b);
  static ContactEvent eventOf(ContactEvent::Kind kind, const Touch& t);

  std::map<Key, Touch> touching_;
};

// Tells the components of both colliders' objects (and of the objects of the bodies they move
// with) of one contact. A collider that has left the world since (even to come back) hears of
// nothing more.
void deliver(engine::Runtime& rt, const ContactEvent& e);

}  // namespace sniper::physics
