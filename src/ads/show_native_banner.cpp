/*
 * Ties the popup's picture and a banner request to the enabling and disabling of its component.
 */
#include "ads/show_native_banner.h"

#include "ads/ads_sequence.h"
#include "ads/promo_image.h"
#include "platform/engine/runtime.h"

namespace sniper {

void ShowNativeBanner::onEnable() {
  const auto& popup = Promo_Image::ins(runtime());
  if (!popup) return;
  popup->showPopUp();
  if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowBannerAds(BanerArgue);
}

// The two lookups are independent, unlike in onEnable, so a missing popup does not prevent the
// removal of the banners.
void ShowNativeBanner::onDisable() {
  if (const auto& popup = Promo_Image::ins(runtime())) popup->destroyPopUp();
  if (const auto& ads = AdsSequence::instance(runtime())) ads->DestroyBannerAds();
}

void ShowNativeBanner::bind(engine::TypeBuilder<ShowNativeBanner>& t) {
  using Self = ShowNativeBanner;
  t.field(SNIPER_M(BanerArgue));
}

SNIPER_REGISTER_COMPONENT(ShowNativeBanner)

}  // namespace sniper
