#pragma once
// Arrow: a marker that only finds the mission controller and resets its counter on its first
// frame.
#include "platform/engine/registry.h"
#include "world/mission_events.h"

namespace sniper {

class Arrow : public engine::Component {
 public:
  int counter = 0;
  engine::Ref<MissionEvents> Quests;  // the scene's mission, found on the first frame
  bool temp = false;

  void onStart() override;

  static void bind(engine::TypeBuilder<Arrow>& t);
};

}  // namespace sniper
