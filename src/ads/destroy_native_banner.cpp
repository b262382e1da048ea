/*
 * Ties the button on its own object to the mediation: a click asks the shared instance, if there
 * is one, to remove its banners.
 */
#include "ads/destroy_native_banner.h"

#include "ads/ads_sequence.h"
#include "ads/button_hook.h"

namespace sniper {

void DestroyNativeBanner::onEnable() { listenToButton(*this, &DestroyNativeBanner::OnButtonClick); }

void DestroyNativeBanner::onDisable() {
  // Without this, each re-enable would add one more listener and a single click would run several
  // times.
  if (auto* button = ownButton(*this)) button->removeAllListeners();
}

void DestroyNativeBanner::OnButtonClick() {
  if (const auto& ads = AdsSequence::instance(runtime())) {
    ads->DestroyBannerAds();
    ads->NativeDestroy();
  }
}

void DestroyNativeBanner::bind(engine::TypeBuilder<DestroyNativeBanner>& t) {
  using Self = DestroyNativeBanner;
  t.op(SNIPER_M(OnButtonClick));
}

SNIPER_REGISTER_COMPONENT(DestroyNativeBanner)

}  // namespace sniper
