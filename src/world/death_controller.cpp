/*
 * Turns a character's death into its effect on the mission. OnDie refreshes the links, reads the
 * dead character's faction and takes one of two paths: an enemy pays a reward and may count as a
 * kill, while a friendly vehicle is reported to the mission as a destroyed innocent. Both paths
 * end by scheduling the body's removal; other deaths change nothing here. countsAsKill applies the
 * same kill rule without recording anything.
 */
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
  // A link that is already set is kept; the search through the parents only fills an empty one.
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
  // Damage without a character behind it is treated as faction 0, and the combat settings decide
  // what that means.
  const int faction = npc ? npc->faction() : 0;
  const kits::CombatSettings& settings = kits::combatSettings(runtime());
  if (settings.isEnemyFaction(faction))
    Killed_Enemy();
  else if (faction == settings.friendlyFaction && IsVehicle)
    DestroyVehicle();
}

bool DeathController::charactersCountAsKills(int kind, int number) {
  // Daily missions count enemy deaths whatever their number, the main story does so except in one
  // mission, and other kinds of level count none.
  return isKind(kind, LevelType::DailyMissions) ||
         (isKind(kind, LevelType::MainStory) && number != kMissionWithoutCharacterKills);
}

// Whether an enemy's death is one of the kills `mission` counts, played without the tutorial.
bool DeathController::killCounts(const MissionEvents& mission) {
  return !mission.tutorialRunning() && charactersCountAsKills(mission.missionKind(), mission.missionNumber());
}

// Resolves the links into locals and stores nothing, so it can be asked before the first frame. A
// missing mission, damage or character gives false.
bool DeathController::countsAsKill() const {
  const engine::Ref<MissionEvents> mission = MissionEvents::orScene(runtime(), QM);
  const kits::CharacterDamage* damage = CD ? CD.get() : getComponentInParent<kits::CharacterDamage>();
  const kits::NonPlayerCharacter* npc = damage ? damage->character() : nullptr;
  return mission && npc && kits::combatSettings(runtime()).isEnemyFaction(npc->faction()) && killCounts(*mission);
}

void DeathController::Killed_Enemy() {
  MissionEvents* mission = QM.get();
  if (!mission) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the kill is not counted");
    return;
  }
  hideHealthBar();
  if (killCounts(*mission)) {
    mission->AddKill(kEnemyReward);
  } else {
    // The coins, but no kill; main-story mission 12 still checks its progress.
    mission->scorePoints(kEnemyReward);
    if (!mission->tutorialRunning() && isKind(mission->missionKind(), LevelType::MainStory)) mission->CheckQuestProgress();
  }
  removeBody(0);
}

void DeathController::DestroyVehicle() {
  if (!QM) {
    runtime().log().error(gameObject().path() + ": DeathController has no mission controller; the mission does not fail");
    return;
  }
  QM->innocentDestroyed(kWarningDelay);
  // The body outlasts the warning and the message: with DestroyTime 3 it goes 1 +
  // kInnocentMessageTime + 3 seconds after the death.
  removeBody(kWarningDelay + MissionEvents::kInnocentMessageTime);
}

void DeathController::hideHealthBar() const {
  if (HealthDisplay* display = getComponent<HealthDisplay>()) display->hideHealth();
}

void DeathController::removeBody(double after) const {
  if (!CD) return;
  // A negative, infinite or NaN DestroyTime counts as 0, leaving just the caller's wait. What is
  // destroyed is the object holding the CharacterDamage, which can be a parent of this one.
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
