#pragma once
// The records a mission scene is configured with: one per mission of each kind and the cut
// scenes (a level's vehicles are ActiveEnemyAfterTime's VehicleInfo). They carry designer data only; the mission controller
// keeps the run-time state.
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper {

// How far the scope sees on a night mission without night vision.
inline constexpr float kNightSight = 30;

// One main-story mission: the level object (the player is placed where it stands and it is
// switched on), an optional track switched on with it, the kills required and the time limit
// in seconds (0 or less: none). The conditions follow, the same in every kind of mission:
//   SpareRounds  rounds the gun carries beside its clip (below 0: the gun's own spareRounds);
//   Wind         the wind the shots fly through, units per second (a drift to lead);
//   Night        a night mission: without night vision the scope sees only kNightSight far.
// A story mission that ends a chapter names the panel its win shows over the results
// (ChapterEnd, optional).
struct LevelInfo {
  static constexpr const char* kRecordName = "LevelInfo";
  engine::Ref<engine::GameObject> Level;
  engine::Ref<engine::GameObject> Track;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  int SpareRounds = -1;
  engine::Vec3 Wind{0};
  bool Night = false;
  engine::Ref<engine::GameObject> ChapterEnd;
  static void bind(engine::RecordBuilder<LevelInfo>& r);
};

// One daily mission: the same fields as a main-story mission.
struct DailyMissions {
  static constexpr const char* kRecordName = "DailyMissions";
  engine::Ref<engine::GameObject> Level;
  engine::Ref<engine::GameObject> Track;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  int SpareRounds = -1;
  engine::Vec3 Wind{0};
  bool Night = false;
  static void bind(engine::RecordBuilder<DailyMissions>& r);
};

// One training mission; it has no track, and the same conditions.
struct HuntingMissions {
  static constexpr const char* kRecordName = "HuntingMissions";
  engine::Ref<engine::GameObject> Level;
  int EnemyKillInLevel = 0;
  float TimeToComplete = 0;
  int SpareRounds = -1;
  engine::Vec3 Wind{0};
  bool Night = false;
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
