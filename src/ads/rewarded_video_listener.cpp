/*
 * Subscribes to the runtime's completion event on enable and unsubscribes on disable, so repeated
 * showing of the object does not count a video twice.
 */
#include "ads/rewarded_video_listener.h"

#include "ads/ads_sequence.h"

namespace sniper {

void RewardedVideoListener::onEnable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &RewardedVideoListener::videoCompleted);
}

void RewardedVideoListener::onDisable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &RewardedVideoListener::videoCompleted);
}

void RewardedVideoListener::videoCompleted() {
  // Counted first, so a bound call that reads `completed` already sees this video.
  ++completed;
  for (const engine::Binding& call : onCompleted)
    if (call.invoke) call.invoke();
}

void RewardedVideoListener::bind(engine::TypeBuilder<RewardedVideoListener>& t) {
  using Self = RewardedVideoListener;
  t.state(SNIPER_M(completed)).field(SNIPER_M(onCompleted));
}

SNIPER_REGISTER_COMPONENT(RewardedVideoListener)

}  // namespace sniper
