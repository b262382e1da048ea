#pragma once
// ShowNativeBanner: on a panel, shows the cross-promotion picture and a banner while the panel
// is active. No popup has started yet in this run: nothing is shown, no banner requested.
// When the panel goes, the picture is hidden and the banners are removed, also when the
// popup's own scene has ended (its picture object gone): a banner never outlives its panel.
#include "platform/engine/registry.h"

namespace sniper {

class ShowNativeBanner : public engine::Component {
 public:
  int BanerArgue = 0;  // 0 the fixed-size banner, 1 the top smart banner

  void onEnable() override;
  void onDisable() override;

  static void bind(engine::TypeBuilder<ShowNativeBanner>& t);
};

}  // namespace sniper
