#include "world/death_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/non_player_character.h"
#include "state/progress_keys.h"
#include "world/health_display.h"

namespace sniper {

namespace {

constexpr double kWarningDelay = 1;

bool isKind(int code, LevelType kind) { return code == static_cast<int>(kind); }

}  // namespace

void DeathController::onStart() { findLinks(); }

void DeathController::findLinks() {
  if (!CD) CD = engine::refTo(getComponentInParent<kits::CharacterDamage>());
  QM = MissionEvents::orScene(runtime(), QM);
}

void DeathController::OnDie() {
  findLinks();  // a character can die before this component's first frame
  if (!CD) {
    runtime().log().error(gameObject().path() + ": DeathController has no CharacterDamage; the death is not counted");
    return;
  }
  const kits::NonPlayerCharacter* npc = CD->character();
  const int faction = npc ? npc->faction() : 0;
  const kits::CombatSettings& settings = kits::combatSettings(runtime());
  if (settings.isEnemyFaction(faction))
    Killed_Enemy();
  else if (faction == settings.friendlyFaction && IsVehicle)
    DestroyVehicle();
}

void DeathController::Killed_Enemy() {
  MissionEvents* mission = QM.get();
  if (!mission) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the kill is not counted");
    return;
  }
  hideHealthBar();
  const bool playing = !mission->tutorialRunning();
  const int kind = mission->missionKind();
  if (playing && isKind(kind, LevelType::MainStory) && mission->missionNumber() != kMissionWithoutCharacterKills) {
    mission->AddKill(kEnemyReward);
  } else if (playing && isKind(kind, LevelType::MainStory)) {
    mission->scorePoints(kEnemyReward);
    mission->CheckQuestProgress();
  } else if (playing && isKind(kind, LevelType::DailyMissions)) {
    mission->AddKill(kEnemyReward);
  } else {
    // A tutorial, or a training mission: the coins, but no kill and no progress check.
    mission->scorePoints(kEnemyReward);
  }
  removeBody(0);
}

void DeathController::DestroyVehicle() {
  if (!QM) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the mission does not fail");
    return;
  }
  QM->innocentDestroyed(kWarningDelay);
  removeBody(kWarningDelay + MissionEvents::kInnocentMessageTime);
}

void DeathController::hideHealthBar() const {
  if (HealthDisplay* display = getComponent<HealthDisplay>()) display->hideHealth();
}

void DeathController::removeBody(double after) const {
  if (!CD) return;
  const double delay = std::isfinite(DestroyTime) ? std::max(0.0f, DestroyTime) : 0.0;
  runtime().destroy(CD->gameObject(), after + delay);
}

void DeathController::bind(engine::TypeBuilder<DeathController>& t) {
  using Self = DeathController;
  t.field(SNIPER_M(IsVehicle))
      .field(SNIPER_M(DestroyTime))
      .field(SNIPER_M(CD))
      .field(SNIPER_M(QM))
      .op(SNIPER_M(OnDie));
}

SNIPER_REGISTER_COMPONENT(DeathController)

}  // namespace sniper
