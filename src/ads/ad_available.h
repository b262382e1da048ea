#pragma once
// adAvailable: on a rewarded-video button, keeps the button interactable only while some
// network has a rewarded video loaded (the mediation's availability flags, refreshed by
// LoadRewarded). While the mediation is absent or the device was offline at start, the button
// is left as it is.
#include "platform/engine/registry.h"

namespace sniper {

class adAvailable : public engine::Component {
 public:
  void onUpdate() override;

  static void bind(engine::TypeBuilder<adAvailable>& t);
};

}  // namespace sniper
