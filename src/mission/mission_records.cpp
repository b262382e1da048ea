#include "mission/mission_records.h"

namespace sniper {

void LevelInfo::bind(engine::RecordBuilder<LevelInfo>& r) {
  r.field("Level", &LevelInfo::Level)
      .field("Track", &LevelInfo::Track)
      .field("EnemyKillInLevel", &LevelInfo::EnemyKillInLevel)
      .field("TimeToComplete", &LevelInfo::TimeToComplete);
}

void DailyMissions::bind(engine::RecordBuilder<DailyMissions>& r) {
  r.field("Level", &DailyMissions::Level)
      .field("Track", &DailyMissions::Track)
      .field("EnemyKillInLevel", &DailyMissions::EnemyKillInLevel)
      .field("TimeToComplete", &DailyMissions::TimeToComplete);
}

void HuntingMissions::bind(engine::RecordBuilder<HuntingMissions>& r) {
  r.field("Level", &HuntingMissions::Level)
      .field("EnemyKillInLevel", &HuntingMissions::EnemyKillInLevel)
      .field("TimeToComplete", &HuntingMissions::TimeToComplete);
}

void cutSceneManager::bind(engine::RecordBuilder<cutSceneManager>& r) {
  r.field("ForLevelType", &cutSceneManager::ForLevelType)
      .field("UseInLevel", &cutSceneManager::UseInLevel)
      .field("CutScene", &cutSceneManager::CutScene);
}

void VehicleInfo::bind(engine::RecordBuilder<VehicleInfo>& r) {
  r.field("VehicleGO", &VehicleInfo::VehicleGO).field("IsInnocent", &VehicleInfo::IsInnocent);
}

}  // namespace sniper
