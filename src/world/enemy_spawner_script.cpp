/*
 * Start-up resolves the links, then either logs why nothing can spawn or starts a single routine.
 * Each pass of that routine fixes a ground point and a template, waits, and only then creates the
 * enemy. The point therefore reflects where the player stood before the wait, not where the player
 * is when the enemy appears.
 */
#include "world/enemy_spawner_script.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/runtime.h"
#include "world/detect_ground.h"

namespace sniper {

void EnemySpawnerScript::EnemyData::bind(engine::RecordBuilder<EnemyData>& r) {
  using Self = EnemyData;
  r.field(SNIPER_M(Enemies)).field(SNIPER_M(Radius)).field(SNIPER_M(delay));
}

void EnemySpawnerScript::onStart() {
  if (!Player) Player = engine::refTo(runtime().findWithTag("Player"));
  QM = MissionEvents::orScene(runtime(), QM);
  const std::string where = gameObject().path() + ": EnemySpawnerScript ";
  // The order matters: front() on an empty list is undefined, so emptiness is tested first.
  if (enemyToSpawn.empty() || enemyToSpawn.front().Enemies.empty()) {
    runtime().log().error(where + "has no enemy templates to spawn");
  } else if (!Player) {
    runtime().log().error(where + "finds no Player to spawn around");
  } else {
    startRoutine(SpawnEnemies());
  }
}

engine::Vec3 EnemySpawnerScript::DetectGround(engine::Vec3 position) { return world::groundBelow(runtime(), position); }

engine::Routine EnemySpawnerScript::SpawnEnemies() {
  // A copy: the designer list may change while the routine waits.
  const EnemyData data = enemyToSpawn.front();
  const int templates = static_cast<int>(std::min<size_t>(data.Enemies.size(), INT_MAX));
  engine::Random& random = runtime().random();
  for (int spawn = 0; spawn < kSpawns; ++spawn) {
    // The player can vanish during the wait below; the remaining spawns are then dropped.
    if (!Player) co_return;
    const float x = random.range(kNearestOffset, data.Radius);
    const float z = random.range(kNearestOffset, data.Radius);
    // With the player at height 3 the probe starts at 23; if it hits nothing, the enemy appears at
    // 23, in the air.
    const engine::Vec3 point = DetectGround(Player->transform().position() + engine::Vec3(x, kDropHeight, z));
    // From 0 to size - 2: the last template is left out (a list of one still gives 0).
    const int index = random.range(0, templates - 1);
    co_await engine::WaitSeconds{data.delay};
    const engine::GameObject* original = data.Enemies[static_cast<size_t>(index)].get();
    // A missing template still uses up its pass, so fewer than five enemies appear.
    if (!original) {
      runtime().log().error(gameObject().path() + ": EnemySpawnerScript's template " + std::to_string(index) + " is gone");
      continue;
    }
    runtime().instantiate(*original, point, original->transform().rotation());
  }
}

void EnemySpawnerScript::bind(engine::TypeBuilder<EnemySpawnerScript>& t) {
  using Self = EnemySpawnerScript;
  t.field(SNIPER_M(Player))
      .state(SNIPER_M(QM))
      .field(SNIPER_M(enemyToSpawn));
}

SNIPER_REGISTER_COMPONENT(EnemySpawnerScript)

}  // namespace sniper
