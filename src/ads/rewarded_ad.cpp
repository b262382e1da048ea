#include "ads/rewarded_ad.h"

#include "ads/ads_sequence.h"
#include "ads/button_hook.h"

namespace sniper {

// The button keeps its other run-time listeners, which a removal of all would take too.
void Rewarded_ad::onEnable() {
  listening_ = true;
  auto* button = getComponent<ui::Button>();
  if (button && listenedTo_.get() == button) return;
  listenToButton(*this, &Rewarded_ad::pressed);
  listenedTo_ = engine::refTo(button);
}

void Rewarded_ad::onDisable() { listening_ = false; }

void Rewarded_ad::pressed() {
  if (listening_) OnButtonClick();
}

void Rewarded_ad::OnButtonClick() {
  if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowRewardedAds(argu);
}

void Rewarded_ad::bind(engine::TypeBuilder<Rewarded_ad>& t) {
  using Self = Rewarded_ad;
  t.field(SNIPER_M(argu)).op(SNIPER_M(OnButtonClick));
}

SNIPER_REGISTER_COMPONENT(Rewarded_ad)

}  // namespace sniper
