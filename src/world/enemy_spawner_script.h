#pragma once
// EnemySpawnerScript: once per scene, creates five enemies from templates at random ground
// points near the player, one every `delay` seconds. Each spawn point is the ground below the
// player's position then, offset by (x, 20, z) with x and z drawn between 50 and Radius (both
// positive: one quadrant around the player). Only the first EnemyData is used, and of its
// templates the last is never chosen when there are two or more.
#include <vector>

#include "platform/engine/registry.h"
#include "world/mission_events.h"

namespace sniper {

class EnemySpawnerScript : public engine::Component {
 public:
  static constexpr int kSpawns = 5;
  static constexpr float kNearestOffset = 50;  // the offsets' bound opposite Radius
  static constexpr float kDropHeight = 20;     // spawn candidates start this high above the player

  struct EnemyData {
    static constexpr const char* kRecordName = "EnemyData";
    std::vector<engine::Prefab> Enemies;  // templates; at least one
    float Radius = 0;                     // outer bound of the spawn offset
    float delay = 2;                      // seconds between spawns
    static void bind(engine::RecordBuilder<EnemyData>& r);
  };

  engine::Ref<engine::GameObject> Player;  // found by the tag "Player" when unset
  engine::Ref<MissionEvents> QM;           // the scene's mission (not used further)
  std::vector<EnemyData> enemyToSpawn{1};

  // The ground point below `position`, or `position` when there is no ground below it.
  engine::Vec3 DetectGround(engine::Vec3 position);
  // Creates the five enemies, one every delay seconds.
  engine::Routine SpawnEnemies();

  void onStart() override;

  static void bind(engine::TypeBuilder<EnemySpawnerScript>& t);
};

}  // namespace sniper
