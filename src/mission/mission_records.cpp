#include "mission/mission_records.h"

namespace sniper {

void LevelInfo::bind(engine::RecordBuilder<LevelInfo>& r) {
  using Self = LevelInfo;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(Track))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
}

void DailyMissions::bind(engine::RecordBuilder<DailyMissions>& r) {
  using Self = DailyMissions;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(Track))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
}

void HuntingMissions::bind(engine::RecordBuilder<HuntingMissions>& r) {
  using Self = HuntingMissions;
  r.field(SNIPER_M(Level))
      .field(SNIPER_M(EnemyKillInLevel))
      .field(SNIPER_M(TimeToComplete));
}

void cutSceneManager::bind(engine::RecordBuilder<cutSceneManager>& r) {
  using Self = cutSceneManager;
  r.field(SNIPER_M(ForLevelType))
      .field(SNIPER_M(UseInLevel))
      .field(SNIPER_M(CutScene));
}

}  // namespace sniper
