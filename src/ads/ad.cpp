/*
 * Connects a button press to an interstitial request while the component is enabled.
 */
#include "ads/ad.h"

#include "ads/ads_sequence.h"
#include "ads/button_hook.h"
#include "platform/engine/runtime.h"

namespace sniper {

void Ad::onEnable() { listenToButton(*this, &Ad::OnButtonClick); }

void Ad::onDisable() {
  if (auto* button = ownButton(*this)) button->removeAllListeners();
}

void Ad::OnButtonClick() {
  // Looked up at each press, because the shared mediation may appear or be replaced after this
  // component was enabled.
  const auto& ads = AdsSequence::instance(runtime());
  if (ads && !ads->NoInternet) ads->ShowInterstitialAds(argu);
}

void Ad::bind(engine::TypeBuilder<Ad>& t) {
  using Self = Ad;
  t.field(SNIPER_M(argu)).op(SNIPER_M(OnButtonClick));
}

SNIPER_REGISTER_COMPONENT(Ad)

}  // namespace sniper
