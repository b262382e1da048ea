/*
 * Turns a character's death into mission results. OnDie sorts the dead by faction: an enemy goes
 * to Killed_Enemy, which pays coins and reports the kill according to the level type, and a
 * friendly vehicle starts DestroyVehicle, which shows a message and fails the mission. Both paths
 * end up in removeBody, and both need the mission controller that findLinks supplies.
 */
#include "world/death_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"
#include "platform/kits/combat_settings.h"
#include "platform/kits/non_player_character.h"
#include "state/progress_keys.h"
#include "view/health_bar1.h"
#include "world/mission_link.h"

namespace sniper {

namespace {

using world::show;
using world::shown;

constexpr double kWarningDelay = 1;
constexpr double kMessageTime = 4;

bool isKind(int code, LevelType kind) { return code == static_cast<int>(kind); }

}  // namespace

void DeathController::onStart() { findLinks(); }

// The damage component is looked up once, but the mission controller is resolved again on every
// call.
void DeathController::findLinks() {
  if (!CD) CD = engine::refTo(getComponentInParent<kits::CharacterDamage>());
  QM = world::missionController(runtime(), QM);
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
  // A death that fits neither branch, such as a friendly on foot, has no effect here: no coins, no
  // failure and no body removal.
  if (settings.isEnemyFaction(faction))
    Killed_Enemy();
  else if (faction == settings.friendlyFaction && IsVehicle)
    startRoutine(DestroyVehicle());
}

void DeathController::Killed_Enemy() {
  QuestManager* qm = QM.get();
  if (!qm) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the kill is not counted");
    return;
  }
  const bool playing = !shown(qm->TutorialPnl);
  if (playing && isKind(qm->LevelType, LevelType::MainStory)) {
    hideHealthBar();
    // The kill is added before the progress check so that the check sees it. In the excepted
    // mission the count stays put, yet progress is still checked and the coins are paid.
    if (qm->currentQuest != kMissionWithoutCharacterKills) qm->enemyDead = saturatingAdd(qm->enemyDead, 1);
    qm->CheckQuestProgress();
    world::addPoints(*qm, kEnemyReward);
  } else if (playing && isKind(qm->LevelType, LevelType::DailyMissions)) {
    qm->AddKill(kEnemyReward);
    hideHealthBar();
  } else {
    // A tutorial, or a training mission: the coins, but no kill and no progress check.
    hideHealthBar();
    world::addPoints(*qm, kEnemyReward);
  }
  removeBody();
}

// Counted from the death, the buttons go at 0 seconds, the message shows from 1 to 5, and then the
// mission fails. QM is tested again after each wait because the controller can disappear while the
// routine is suspended.
engine::Routine DeathController::DestroyVehicle() {
  if (!QM) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the mission does not fail");
    co_return;
  }
  show(QM->GameBtns, false);
  co_await engine::WaitSeconds{kWarningDelay};
  if (!QM) co_return;
  show(QM->WrongVehicleDestroyed, true);
  co_await engine::WaitSeconds{kMessageTime};
  if (!QM) co_return;
  show(QM->WrongVehicleDestroyed, false);
  removeBody();
  QM->QuestFail(false);
}

void DeathController::hideHealthBar() const {
  if (const HealthBar1* bar = getComponent<HealthBar1>()) show(bar->Health_GO, false);
}

void DeathController::removeBody() const {
  if (!CD) return;
  // A negative, infinite or NaN DestroyTime becomes 0: -2 removes the body without delay, 3 waits
  // three seconds.
  const double delay = std::isfinite(DestroyTime) ? std::max(0.0f, DestroyTime) : 0.0;
  // Destroys the object that holds the damage component, which may be a parent of this one.
  runtime().destroy(CD->gameObject(), delay);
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
