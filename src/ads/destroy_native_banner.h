#pragma once
// DestroyNativeBanner: on a button, removes the banners when pressed.
#include "platform/engine/registry.h"

namespace sniper {

class DestroyNativeBanner : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;
  // The button was pressed: the banners go.
  void OnButtonClick();

  static void bind(engine::TypeBuilder<DestroyNativeBanner>& t);
};

}  // namespace sniper
