#pragma once
// DeathController: what the death of a first-person-kit character means to the mission. The
// kit's CharacterDamage reports the death (kits::DeathListener); by the character's faction:
//   - an enemy (factions 2 and 3): 100 coins for the reward, a kill when a main-story or daily
//     mission is being played without the tutorial (not in main-story mission 12, whose kills
//     come from target objects), the health display hidden and the body removed DestroyTime
//     later;
//   - an innocent vehicle (the friendly faction, IsVehicle): reported to the mission (the
//     wrong-vehicle message after 1 s, the failure 4 s later), also during the tutorial; the
//     body is removed DestroyTime after the failure;
//   - anyone else: nothing.
#include "platform/engine/registry.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/death_listener.h"
#include "world/mission_events.h"

namespace sniper {

class DeathController : public engine::Component, public kits::DeathListener {
 public:
  static constexpr int kEnemyReward = 100;
  // The main-story mission whose character deaths pay but do not count as kills.
  static constexpr int kMissionWithoutCharacterKills = 12;

  bool IsVehicle = false;
  float DestroyTime = 5;  // seconds after a death before the body is removed
  engine::Ref<kits::CharacterDamage> CD;  // the character's damage receiver; found when unset
  engine::Ref<MissionEvents> QM;          // the mission reported to; the scene's when unset

  // The character died.
  void OnDie();
  void characterDied() override { OnDie(); }

  // Counts an enemy's death for the mission.
  void Killed_Enemy();
  // Whether mission `number` of kind `kind` (a LevelType code) counts an enemy character's
  // death as a kill: main-story and daily missions, but for main-story mission 12.
  static bool charactersCountAsKills(int kind, int number);
  // Whether this character's death would count as a kill of the mission being played now: an
  // enemy, in a mission that counts characters' deaths (the bullet camera flies only such a
  // completing shot).
  bool countsAsKill() const;
  // An innocent vehicle was destroyed: reported, and the body removed after the failure.
  void DestroyVehicle();

  void onStart() override;

  static void bind(engine::TypeBuilder<DeathController>& t);

 private:
  // The first-frame defaults of CD and QM, for whichever is unset.
  void findLinks();
  static bool killCounts(const MissionEvents& mission);
  void hideHealthBar() const;
  void removeBody(double after) const;  // DestroyTime after `after` seconds
};

}  // namespace sniper
