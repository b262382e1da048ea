/*
 * Works through a list of prepared objects on a repeating timer, one entry per call, with i or j
 * as the cursor. onStart picks the enemy or the vehicle routine once; a routine does nothing more
 * when its cursor has passed the end, though the timer is not cancelled here. RandomSpawn is not
 * scheduled by onStart and uses i as a count of activations, so mixing it with SpawnHuman moves
 * the same number for both.
 */
#include "world/active_enemy_after_time.h"

#include <algorithm>
#include <climits>

#include "platform/engine/runtime.h"
#include "platform/kits/non_player_character.h"
#include "platform/kits/player_controller.h"
#include "state/saturating.h"
#include "world/target_object.h"

namespace sniper {

void VehicleInfo::bind(engine::RecordBuilder<VehicleInfo>& r) {
  using Self = VehicleInfo;
  r.field(SNIPER_M(VehicleGO)).field(SNIPER_M(IsInnocent));
}

namespace {

using engine::GameObject;

// True when a cursor has passed the end of its list. A negative cursor (a designer's value)
// names no entry: it counts as an absent one.
template <class T>
bool exhausted(const std::vector<T>& list, int cursor) {
  return cursor >= 0 && static_cast<size_t>(cursor) >= list.size();
}

template <class T>
const T* entryAt(const std::vector<T>& list, int cursor) {
  // Call exhausted first: the index is not checked against the size here.
  return cursor >= 0 ? &list[static_cast<size_t>(cursor)] : nullptr;
}

bool waitingOff(const GameObject* o) { return o && !o->activeSelf(); }

}  // namespace

// Measured once, when the enemy is switched on; it does not follow the player later. With the
// player 50 units away the reach is 60, so an own range of 40 is raised to 60 and one of 80 is
// kept.
float ActiveEnemyAfterTime::guardRange(const kits::NonPlayerCharacter& npc) const {
  const auto* player = runtime().findObjectOfType<kits::PlayerController>();
  if (!player) return npc.attackRange();
  const float reach = engine::distance(npc.transform().position(), player->transform().position()) * kGuardReach;
  return std::max(npc.attackRange(), reach);
}

namespace {

}  // namespace

void ActiveEnemyAfterTime::onStart() {
  if (UseForVehicles)
    invokeRepeating(&ActiveEnemyAfterTime::SpawnVehicles, Activetime, Activetime);
  else
    invokeRepeating(&ActiveEnemyAfterTime::SpawnHuman, Activetime, Activetime);
}

void ActiveEnemyAfterTime::SpawnHuman() {
  if (exhausted(Enemy, i)) return;
  const auto* entry = entryAt(Enemy, i);
  GameObject* enemy = entry ? entry->get() : nullptr;
  if (waitingOff(enemy)) {
    enemy->setActive(true);
    if (auto* npc = enemy->getComponent<kits::NonPlayerCharacter>()) {
      if (HuntPlayer) npc->setHuntPlayer(true);
      // StayStill wins if both flags are set: the enemy gets the guard range and stands watch
      // instead of patrolling. With neither flag, only an enemy that has a waypoint group is set
      // to patrol, and its attack range stays as it was.
      if (StayStill || WalkOnWP) {
        npc->setAttackRange(StayStill ? guardRange(*npc) : kCloseAttackRange);
        npc->setPatrol(!StayStill);
        npc->setStandWatch(StayStill);
      } else if (npc->waypointGroup()) {
        npc->setPatrol(true);
        npc->setStandWatch(false);
      }
    }
  }
  // Advances whether or not anything was woken. From a start of -2, two calls pass with no effect
  // before entry 0 gets its turn.
  i = saturatingAdd(i, 1);
}

void ActiveEnemyAfterTime::SpawnVehicles() {
  if (exhausted(Vehicles, j)) return;
  const VehicleInfo* entry = entryAt(Vehicles, j);
  GameObject* vehicle = entry ? entry->VehicleGO.get() : nullptr;
  if (waitingOff(vehicle)) {
    vehicle->setActive(true);
    // Without a target the turn is spent: the next call finds the vehicle active and moves on.
    auto* target = vehicle->getComponent<TargetObject>();
    if (!target) return;
    if (GameObject* arrow = target->ArrowHead.get()) arrow->setActive(!entry->IsInnocent);
    target->VehicleType = entry->IsInnocent ? NPCType::Innocent : NPCType::Gangster;
  }
  j = saturatingAdd(j, 1);
}

void ActiveEnemyAfterTime::RandomSpawn() {
  const int size = static_cast<int>(std::min<size_t>(Enemy.size(), INT_MAX));
  E_Max = LimitEnemies ? maxEnemy : size;
  // An empty list without a limit gives E_Max 0, so with i at 0 the call returns here and the
  // error below is not logged.
  if (i >= E_Max) return;
  if (size == 0) {
    runtime().log().error(gameObject().path() + ": ActiveEnemyAfterTime has no Enemy to choose from");
    return;
  }
  const int pick = runtime().random().range(0, size);
  GameObject* enemy = Enemy[static_cast<size_t>(pick)].get();
  if (!waitingOff(enemy)) return;  // a later call tries again
  enemy->setActive(true);
  i = saturatingAdd(i, 1);
}

void ActiveEnemyAfterTime::bind(engine::TypeBuilder<ActiveEnemyAfterTime>& t) {
  using Self = ActiveEnemyAfterTime;
  t.field(SNIPER_M(Activetime))
      .field(SNIPER_M(UseForVehicles))
      .field(SNIPER_M(LimitEnemies))
      .field(SNIPER_M(HuntPlayer))
      .field(SNIPER_M(StayStill))
      .field(SNIPER_M(WalkOnWP))
      .field(SNIPER_M(maxEnemy))
      .field(SNIPER_M(Enemy))
      .field(SNIPER_M(Vehicles))
      .state(SNIPER_M(i))
      .state(SNIPER_M(j))
      .state(SNIPER_M(E_Max))
      .op(SNIPER_M(SpawnHuman))
      .op(SNIPER_M(SpawnVehicles))
      .op(SNIPER_M(RandomSpawn));
}

SNIPER_REGISTER_COMPONENT(ActiveEnemyAfterTime)

}  // namespace sniper
