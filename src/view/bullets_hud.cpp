/*
 * Runs the loading bar as a routine started on the first frame, which stores the chosen mission,
 * widens the bar step by step and then loads the gameplay scene. GoToScene is a separate way out
 * that picks a scene from the mission number LoadBar stored.
 */
#include "view/bullets_hud.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"

namespace sniper {

namespace {

constexpr std::array kJungleStoryMissions{0, 1, 3, 6, 9, 11, 12, 15, 18, 19};

}  // namespace

void BulletsHUD::onStart() { startRoutine(LoadBar()); }

// Width is added to the present size while tiling is set outright, so the two agree only if each
// step passes the next number.
void BulletsHUD::grow(int tiling) {
  if (ui::Rect* bar = fg.get()) bar->setSize(bar->size() + engine::Vec2{bulletWidth, 0});
  if (matFG) matFG->setTextureScale(media::Material::kMainTex, {static_cast<float>(tiling), 1});
}

engine::Routine BulletsHUD::LoadBar() {
  // The waits below run on scaled time, so a slowed or stopped clock left by an earlier scene
  // would stretch or hang the bar.
  runtime().time().setTimeScale(1);
  lvlType = runtime().store().getInt(keys::LevelType);
  C_Lvl = runtime().store().getInt(keys::CurrentLevel);
  grow(1);
  // With magSize 20, i runs from 2 to 19: 18 steps taking about 0.9 seconds, plus the final wait.
  for (int i = 2; i < magSize; ++i) {
    grow(i);
    co_await engine::WaitSeconds{kStepTime};
  }
  co_await engine::WaitSeconds{kFinalWait};
  runtime().loadScene(std::string(scenes::GamePlay));
}

void BulletsHUD::GoToScene(int type) {
  switch (type) {
    case 2:
      runtime().loadScene(kTypeBuildIndex);
      break;
    case 1:
      runtime().loadScene(C_Lvl == 2 || C_Lvl == 3 ? kDesertScene : kJungleScene);
      break;
    case 0: {
      const bool jungle = std::find(kJungleStoryMissions.begin(), kJungleStoryMissions.end(), C_Lvl) != kJungleStoryMissions.end();
      runtime().loadScene(jungle ? kJungleScene : kDesertScene);
      break;
    }
    default:
      break;
  }
}

void BulletsHUD::bind(engine::TypeBuilder<BulletsHUD>& t) {
  using Self = BulletsHUD;
  t.field(SNIPER_M(magSize))
      .field(SNIPER_M(fg))
      .field(SNIPER_M(matFG))
      .state(SNIPER_M(lvlType))
      .state(SNIPER_M(C_Lvl))
      .op(SNIPER_M(GoToScene));
}

SNIPER_REGISTER_COMPONENT(BulletsHUD)

}  // namespace sniper
