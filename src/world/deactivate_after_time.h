#pragma once
// DeactivateAfterTime: switches its own object off DeactiveTime seconds (scaled) after its first
// frame, or, with useBtn, after each DisableGO() call (a button's) instead.
#include "platform/engine/registry.h"

namespace sniper {

class DeactivateAfterTime : public engine::Component {
 public:
  float DeactiveTime = 5;  // seconds
  bool useBtn = false;     // the countdown starts only through DisableGO

  // Starts the countdown.
  void DisableGO();
  // Waits DeactiveTime seconds, then deactivates the object.
  engine::Routine DeactivateLater();

  void onStart() override;

  static void bind(engine::TypeBuilder<DeactivateAfterTime>& t);
};

}  // namespace sniper
