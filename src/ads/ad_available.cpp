/*
 * Polls the shared rewarded flags on every update instead of subscribing to them, so a changed
 * flag reaches the button at the next update. One true flag is enough; three false ones disable
 * it.
 */
#include "ads/ad_available.h"

#include "ads/ads_sequence.h"
#include "ads/rewarded_availability.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"

namespace sniper {

void adAvailable::onUpdate() {
  const auto& ads = AdsSequence::instance(runtime());
  if (!ads || ads->NoInternet) return;
  auto* button = getComponent<ui::Button>();
  if (!button) return;
  const auto& flags = runtime().service<RewardedAvailability>();
  button->setInteractable(flags.UnityRewardLoaded || flags.AdmobRewardLoaded || flags.FbRewardLoaded);
}

void adAvailable::bind(engine::TypeBuilder<adAvailable>&) {}

SNIPER_REGISTER_COMPONENT(adAvailable)

}  // namespace sniper
