#pragma once
// Ad: on a button, asks the mediation for an interstitial in slot `argu` when pressed (only
// while the mediation exists and the device was online when the configuration feed started).
#include "platform/engine/registry.h"

namespace sniper {

class Ad : public engine::Component {
 public:
  int argu = 0;  // the ad slot, 0 to 4

  void onEnable() override;
  void onDisable() override;
  // The button was pressed: the interstitial request.
  void OnButtonClick();

  static void bind(engine::TypeBuilder<Ad>& t);
};

}  // namespace sniper
