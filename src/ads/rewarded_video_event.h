#pragma once
// RewardedVideoEvent: the event raised when a rewarded video has been watched to the end. One
// per runtime, reached through AdsSequence::onRewardedVideoAdCompletedEvent(rt), so a screen
// may subscribe whether or not the mediation exists yet.
//
//   void QuestManager::onEnable() {
//     AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &QuestManager::videoWatched);
//   }
//   void QuestManager::onDisable() {
//     AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &QuestManager::videoWatched);
//   }
//
// Rules:
// - A subscriber is a component and one of its member functions without arguments. The same
//   pair may be subscribed more than once and is then called once per subscription.
// - Unsubscribing removes the latest matching subscription; a pair that is not subscribed
//   changes nothing.
// - A subscriber whose component has been destroyed is never called (and is dropped).
// - Subscribers run in the order they subscribed. One unsubscribed while the event is being
//   raised (by an earlier subscriber) is not called; one subscribed meanwhile waits for the next
//   raise. A subscriber that throws is logged, and the others still run.
#include <any>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper {

class RewardedVideoEvent {
 public:
  explicit RewardedVideoEvent(engine::Runtime& rt) : rt_(rt) {}

  // Adds `handler` of `owner` to the subscribers.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  void subscribe(T& owner, void (T::*handler)());
  // Removes the latest subscription of `handler` of `owner`, if any.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  void unsubscribe(T& owner, void (T::*handler)());
  // Whether some live component is subscribed.
  bool hasSubscribers() const;
  // Calls every live subscriber (see the rules above).
  void raise();
  // How many times the event was raised with at least one live subscriber.
  int raisedCount() const { return raised_; }

 private:
  struct Subscriber {
    engine::Ref<engine::Component> owner;
    std::any handler;  // the member-function pointer, for unsubscribing by identity
    std::function<void()> call;
    std::shared_ptr<bool> subscribed;  // cleared when removed, even while a raise is under way
  };
  void add(Subscriber s);
  template <class T>
  bool matches(const Subscriber& s, const T& owner, void (T::*handler)()) const;

  engine::Runtime& rt_;
  std::vector<Subscriber> subscribers_;
  int raised_ = 0;
};

template <class T>
  requires std::is_base_of_v<engine::Component, T>
void RewardedVideoEvent::subscribe(T& owner, void (T::*handler)()) {
  T* self = &owner;
  add({engine::refTo<engine::Component>(owner), handler, [self, handler] { (self->*handler)(); },
       std::make_shared<bool>(true)});
}

template <class T>
bool RewardedVideoEvent::matches(const Subscriber& s, const T& owner, void (T::*handler)()) const {
  const auto* h = std::any_cast<void (T::*)()>(&s.handler);
  return s.owner.raw() == static_cast<const engine::Component*>(&owner) && h && *h == handler;
}

template <class T>
  requires std::is_base_of_v<engine::Component, T>
void RewardedVideoEvent::unsubscribe(T& owner, void (T::*handler)()) {
  for (auto it = subscribers_.rbegin(); it != subscribers_.rend(); ++it) {
    if (!matches(*it, owner, handler)) continue;
    *it->subscribed = false;
    subscribers_.erase(std::next(it).base());
    return;
  }
}

}  // namespace sniper
