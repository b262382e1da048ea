#include "mission/player_quest_data_c.h"

namespace sniper {

void QuestSetting::bind(engine::RecordBuilder<QuestSetting>& r) {
  r.field("StopSpawing", &QuestSetting::StopSpawing).field("SpawnTime", &QuestSetting::SpawnTime);
}

void PlayerQuestDataC::bind(engine::TypeBuilder<PlayerQuestDataC>& t) { t.field("MyQuest", &PlayerQuestDataC::MyQuest); }

SNIPER_REGISTER_COMPONENT(PlayerQuestDataC)

}  // namespace sniper
