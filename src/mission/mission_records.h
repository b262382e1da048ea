#pragma once
// The records a mission scene is configured with: one per mission of each kind and the cut
// scenes (a level's vehicles are ActiveEnemyAfterTime's VehicleInfo). They carry designer data only; the mission controller
// keeps the run-time state.
#include "platform/engine/registry.h"

namespace sniper {

// One main-story mission: the level object (the player is placed where it stands and it is
// switched on), an optional track switched on with it, the kills required and the time limit
// in seconds (0 or less: none).
struct LevelInfo {
  static constexpr const char* kRecordName = "LevelInfo";
  engine::Ref<engine::GameObject> Level;
  engine::Ref<engine::GameObject> Track;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  static void bind(engine::RecordBuilder<LevelInfo>& r);
};

// One daily mission: the same four fields as a main-story mission.
struct DailyMissions {
  static constexpr const char* kRecordName = "DailyMissions";
  engine::Ref<engine::GameObject> Level;
  engine::Ref<engine::GameObject> Track;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  static void bind(engine::RecordBuilder<DailyMissions>& r);
};

// One training mission; it has no track.
struct HuntingMissions {
  static constexpr const char* kRecordName = "HuntingMissions";
  engine::Ref<engine::GameObject> Level;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  static void bind(engine::RecordBuilder<HuntingMissions>& r);
};

// A cut scene played before mission `UseInLevel` of kind `ForLevelType`; `CutScene` is an
// inactive object holding the scene's own animation.
struct cutSceneManager {
  static constexpr const char* kRecordName = "cutSceneManager";
  int ForLevelType = 0;
  int UseInLevel = 0;
  engine::Ref<engine::GameObject> CutScene;
  static void bind(engine::RecordBuilder<cutSceneManager>& r);
};

}  // namespace sniper
