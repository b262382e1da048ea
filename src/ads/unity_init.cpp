/*
 * Passes show requests on to the Unity Ads network and reports finished rewarded videos to
 * AdsSequence.
 */
#include "ads/unity_init.h"

#include "ads/ads_sequence.h"
#include "ads/rewarded_availability.h"
#include "platform/engine/runtime.h"

namespace sniper {

UnityInit::UnityInit(engine::Runtime& rt) : rt_(rt) {}

sdk::UnityAdsNetwork& UnityInit::network() const { return rt_.service<sdk::UnityAdsNetwork>(); }

void UnityInit::initialize(std::string id) { network().initialize(std::move(id)); }

bool UnityInit::Show() {
  if (!network().isReady()) return false;
  network().show();
  return true;
}

bool UnityInit::ShowRewardedAd(std::string zone) {
  // Stored before the readiness test, so after a false return Loadreward still checks this zone.
  Zone = zone;
  // The callback holds only a weak reference: a result that comes after this object is gone is
  // dropped. It needs the object to be owned by a shared_ptr.
  std::weak_ptr<UnityInit> self = weak_from_this();
  auto onResult = [self](sdk::ShowResult result) {
    if (auto me = self.lock()) me->HandleShowResult(result);
  };
  if (!network().isReady(zone)) return false;
  network().show(zone, onResult);
  return true;
}

void UnityInit::HandleShowResult(sdk::ShowResult result) {
  if (result != sdk::ShowResult::Finished) return;
  if (const auto& mediation = AdsSequence::instance(rt_)) mediation->onRewardedVideoAdCompleted();
}

void UnityInit::Loadreward() { rt_.service<RewardedAvailability>().UnityRewardLoaded = network().isReady(Zone); }

}  // namespace sniper
