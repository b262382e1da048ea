#pragma once
// LoadRewarded: every 5 seconds of game time asks the mediation to refresh its rewarded
// videos (only while the mediation exists and the device was online at start). The first
// refresh comes about 5 seconds after the first frame; at time scale 0 none comes.
#include "platform/engine/registry.h"

namespace sniper {

class LoadRewarded : public engine::Component {
 public:
  static constexpr float kInterval = 5;

  float interval = 10;  // seconds to the next refresh

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<LoadRewarded>& t);
};

}  // namespace sniper
