/*
 * Binds the designer's quest settings to the engine's registry and registers the component that
 * holds them; there is no behaviour here.
 */
#include "mission/player_quest_data_c.h"

namespace sniper {

void QuestSetting::bind(engine::RecordBuilder<QuestSetting>& r) {
  using Self = QuestSetting;
  r.field(SNIPER_M(StopSpawing)).field(SNIPER_M(SpawnTime));
}

void PlayerQuestDataC::bind(engine::TypeBuilder<PlayerQuestDataC>& t) { using Self = PlayerQuestDataC; t.field(SNIPER_M(MyQuest)); }

SNIPER_REGISTER_COMPONENT(PlayerQuestDataC)

}  // namespace sniper
