#pragma once
// Arrow: a marker that only finds the mission controller and resets its counter on its first
// frame.
#include "mission/quest_manager.h"
#include "platform/engine/registry.h"

namespace sniper {

class Arrow : public engine::Component {
 public:
  int counter = 0;
  engine::Ref<QuestManager> Quests;  // the mission controller, found on the first frame
  bool temp = false;

  void onStart() override;

  static void bind(engine::TypeBuilder<Arrow>& t);
};

}  // namespace sniper
