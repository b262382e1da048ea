#pragma once
// ActiveEnemyAfterTime: switches a level's prepared enemies (or vehicles) on one by one, every
// Activetime seconds of scaled time, the first one Activetime after its first frame. The
// mission controller keeps it disabled until play starts, so the first frame (and the timer)
// comes with the start of play. Each enemy switched on gets its behaviour (hunt, stand watch,
// patrol); each vehicle gets its role (enemy with a marker, or innocent). An entry that is
// absent or already active uses up its turn; nothing starts over within a scene.
#include <vector>

#include "platform/engine/registry.h"

namespace sniper::kits {
class NonPlayerCharacter;
}

namespace sniper {

// A vehicle that a level switches on during play, and whether it is an innocent one.
struct VehicleInfo {
  static constexpr const char* kRecordName = "VehicleInfo";
  engine::Ref<engine::GameObject> VehicleGO;
  bool IsInnocent = false;
  static void bind(engine::RecordBuilder<VehicleInfo>& r);
};

class ActiveEnemyAfterTime : public engine::Component {
 public:
  // The attack range of an enemy that patrols. One that stands watch fights back from where
  // it stands: its range covers the player's distance with a margin (kGuardReach times it),
  // or its own attack range when that is longer.
  static constexpr float kCloseAttackRange = 1;
  static constexpr float kGuardReach = 1.2f;

  float Activetime = 0;       // seconds between activations, and before the first
  bool UseForVehicles = false;  // activate Vehicles instead of Enemy
  bool LimitEnemies = false;    // random activation stops at maxEnemy
  bool HuntPlayer = false;
  bool StayStill = false;
  bool WalkOnWP = false;
  int maxEnemy = 0;
  std::vector<engine::Ref<engine::GameObject>> Enemy;  // in activation order
  std::vector<VehicleInfo> Vehicles;                  // in activation order
  int i = 0;      // the next enemy, or the count of random activations
  int j = 0;      // the next vehicle
  int E_Max = 0;  // the limit of the last random activation

  // Switches the next enemy on.
  void SpawnHuman();
  // Switches the next vehicle on.
  void SpawnVehicles();
  // Switches a randomly chosen inactive enemy on, up to the limit.
  void RandomSpawn();

  void onStart() override;

  static void bind(engine::TypeBuilder<ActiveEnemyAfterTime>& t);

 private:
  float guardRange(const kits::NonPlayerCharacter& npc) const;
};

}  // namespace sniper
