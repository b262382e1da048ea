#pragma once
// Designer data kept with the player's quest settings. Nothing in the game reads it.
#include <vector>

#include "platform/engine/registry.h"

namespace sniper {

struct QuestSetting {
  static constexpr const char* kRecordName = "QuestSetting";
  int StopSpawing = 0;
  int SpawnTime = 0;
  static void bind(engine::RecordBuilder<QuestSetting>& r);
};

class PlayerQuestDataC : public engine::Component {
 public:
  std::vector<QuestSetting> MyQuest = std::vector<QuestSetting>(3);  // three empty entries

  static void bind(engine::TypeBuilder<PlayerQuestDataC>& t);
};

}  // namespace sniper
