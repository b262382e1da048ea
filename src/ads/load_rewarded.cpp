/*
 * Counts frame time down and, on reaching zero, restarts the countdown and asks the shared
 * mediation to refresh.
 */
#include "ads/load_rewarded.h"

#include "ads/ads_sequence.h"
#include "platform/engine/runtime.h"

namespace sniper {

void LoadRewarded::onStart() { interval = kInterval; }

void LoadRewarded::onUpdate() {
  if (interval > 0) {
    interval -= static_cast<float>(runtime().time().deltaTime());
    return;
  }
  // Restarted before the checks, so a missing or offline mediation is looked at again only after
  // another full interval.
  interval = kInterval;
  const auto& ads = AdsSequence::instance(runtime());
  if (ads && !ads->NoInternet) ads->LoadRewarded();
}

void LoadRewarded::bind(engine::TypeBuilder<LoadRewarded>& t) {
  using Self = LoadRewarded;
  t.state(SNIPER_M(interval));
}

SNIPER_REGISTER_COMPONENT(LoadRewarded)

}  // namespace sniper
