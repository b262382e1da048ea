#pragma once
// Rewarded_ad: on a button, asks the mediation for a rewarded video in slot `argu` when
// pressed. One press makes one request, however often the button was hidden and shown.
#include "platform/engine/registry.h"
#include "platform/ui/button.h"

namespace sniper {

class Rewarded_ad : public engine::Component {
 public:
  int argu = 0;  // the ad slot; 3 is the one with a rewarded list

  void onEnable() override;
  void onDisable() override;
  // The button was pressed: the rewarded-video request.
  void OnButtonClick();

  static void bind(engine::TypeBuilder<Rewarded_ad>& t);

 private:
  void pressed();

  // The button given a listener, once (a copy of this hook meets another button); the
  // listener is heeded while the hook is enabled.
  engine::Ref<ui::Button> listenedTo_;
  bool listening_ = false;
};

}  // namespace sniper
