/*
 * Keeps the subscriber list and raises the event from a copy of it, dropping destroyed components
 * whenever one is added or the event is raised.
 */
#include "ads/rewarded_video_event.h"

#include <algorithm>

#include "platform/engine/runtime.h"

namespace sniper {

void RewardedVideoEvent::add(Subscriber s) {
  std::erase_if(subscribers_, [](const Subscriber& x) { return !x.owner; });
  subscribers_.push_back(std::move(s));
}

bool RewardedVideoEvent::hasSubscribers() const {
  return std::any_of(subscribers_.begin(), subscribers_.end(), [](const Subscriber& s) { return bool(s.owner); });
}

void RewardedVideoEvent::raise() {
  std::erase_if(subscribers_, [](const Subscriber& x) { return !x.owner; });
  if (subscribers_.empty()) return;
  ++raised_;
  const std::vector<Subscriber> due = subscribers_;  // handlers may subscribe or unsubscribe
  for (const Subscriber& s : due) {
    engine::Component* owner = s.owner.get();
    // The copy shares its `subscribed` flag with the list entry, so an unsubscribe made by an
    // earlier handler shows here.
    if (!*s.subscribed || !owner) continue;
    rt_.guard(*owner, "rewarded video handler", s.call);
  }
}

}  // namespace sniper
