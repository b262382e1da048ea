/*
 * Walks the player through the list of steps in ins, one at a time. Start-up hides the step
 * objects, readies the gun, places the player and starts the routine for step 0. That routine
 * shows a step and, after a delay, the Next button; pressing it advances x and starts the routine
 * again, or finishes after the last step. Finishing and skipping both record the tutorial as done
 * before loading the next scene.
 */
#include "frontend/tutorial.h"

#include <climits>

#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/screen.h"
#include "view/ready_gun.h"

namespace sniper {

using screen::show;

namespace {
constexpr int kTutorialWeapon = 1;  // the kit's weapon number of the gun the tutorial hands out
}

void BtnsInfo::bind(engine::RecordBuilder<BtnsInfo>& r) {
  using Self = BtnsInfo;
  r.field(SNIPER_M(Obj)).field(SNIPER_M(animatedHand)).field(SNIPER_M(infoText));
}

// Without a mission controller or a Player the error is logged and the steps still run. The player
// is moved while the level is being prepared and activated only afterwards.
void Tutorial::onStart() {
  const auto& mission = QuestManager::ins(runtime());
  if (mission) screen::showObjectOf(mission->pauseBtn, false);
  for (const BtnsInfo& step : ins) show(step.Obj, false);
  if (ins.empty()) runtime().log().error(gameObject().path() + ": Tutorial has no steps in ins; Next finishes it");
  engine::GameObject* player = mission ? mission->Player.get() : nullptr;
  if (!player) runtime().log().error(gameObject().path() + ": Tutorial found no mission controller with a Player");
  // A weapon manager that is already set skips this preparation entirely.
  if (player && !NewWeaponScript) prepareWeapon(*player);
  if (player && TutorialLevel) player->transform().setPosition(TutorialLevel->transform().position());
  show(TutorialLevel, true);
  if (player) player->setActive(true);
  startRoutine(TutInfo(0));
}

void Tutorial::prepareWeapon(engine::GameObject& player) {
  NewWeaponScript = engine::refTo(player.getComponentInChildren<kits::WeaponManager>(true));
  kits::WeaponManager* weapons = NewWeaponScript.get();
  if (!weapons) return;
  runtime().log().info(gameObject().path() + ": Tutorial takes the weapons of " + weapons->gameObject().path());
  weapons->setFirstWeapon(kTutorialWeapon);
  if (engine::GameObject* gun = weapons->weaponObject(kTutorialWeapon))
    if (auto* ready = gun->getComponent<ReadyGun>()) ready->ReadyGunNow(0);
}

// Obj is left alone, so the objects of earlier steps stay on view as the tutorial advances. An
// empty list makes finish pass -1, which relies on screen::entry returning null for it.
void Tutorial::showStep(int a, bool visible) {
  if (const BtnsInfo* step = screen::entry(ins, a)) {
    show(step->animatedHand, visible);
    screen::showObjectOf(step->infoText, visible);
  }
}

engine::Routine Tutorial::TutInfo(int a) {
  if (a > 0) {
    showStep(a - 1, false);
    show(InfoPnl, false);
  }
  const BtnsInfo* step = screen::entry(ins, a);
  if (step) {
    show(step->Obj, true);
    show(step->animatedHand, true);
  }
  show(InfoPnl, true);
  if (step) screen::showObjectOf(step->infoText, true);
  // Next hides its button on each press, so this wait gives every step a minimum time on screen.
  co_await engine::WaitSeconds{kNextDelay};
  show(Nextbtn, true);
}

// With three steps, the first two presses show steps 1 and 2, and the third makes x 3 and
// finishes. The INT_MAX check keeps the increment from overflowing.
void Tutorial::Next() {
  if (x < INT_MAX) ++x;
  show(Nextbtn, false);
  if (x < static_cast<int>(ins.size())) {
    startRoutine(TutInfo(x));
    return;
  }
  finish();
}

void Tutorial::finish() {
  gameObject().setActive(false);
  showStep(static_cast<int>(ins.size()) - 1, false);
  runtime().time().setTimeScale(1);
  runtime().store().setInt(keys::Tutorial, 1);
  runtime().loadScene(std::string(scenes::Loading));
}

// Works from whichever step is showing and leaves x as it is.
void Tutorial::SkipTutorial() {
  runtime().store().setInt(keys::Tutorial, 1);
  runtime().loadScene(std::string(scenes::Loading));
}

void Tutorial::bind(engine::TypeBuilder<Tutorial>& t) {
  using Self = Tutorial;
  t.field(SNIPER_M(TutorialLevel))
      .field(SNIPER_M(InfoPnl))
      .field(SNIPER_M(Nextbtn))
      .field(SNIPER_M(x))
      .field(SNIPER_M(ins))
      .field(SNIPER_M(NewWeaponScript))
      .op(SNIPER_M(Next))
      .op(SNIPER_M(SkipTutorial));
}

SNIPER_REGISTER_COMPONENT(Tutorial)

}  // namespace sniper
