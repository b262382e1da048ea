#pragma once
// BulletsHUD: the loading screen's bar drawn as a strip of bullets. From its first frame it
// grows one bullet at a time (0.05 s each, scaled), then waits 0.25 s and loads the mission
// scene: with magSize n the bar widens n - 1 times (once when n is 2 or less) and its texture
// tiling ends at n - 1. GoToScene is for a control or an animation event of the screen.
#include <memory>

#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/ui/rect.h"

namespace sniper {

class BulletsHUD : public engine::Component {
 public:
  static constexpr float bulletWidth = 16;  // user-interface units one bullet adds to the bar
  static constexpr double kStepTime = 0.05;
  static constexpr double kFinalWait = 0.25;
  static constexpr const char* kDesertScene = "Desert";
  static constexpr const char* kJungleScene = "Jungle";
  static constexpr int kTypeBuildIndex = 3;  // the scene GoToScene(2) loads

  int magSize = 20;                        // steps of the bar
  engine::Ref<ui::Rect> fg;                // the bar's foreground; it widens
  std::shared_ptr<media::Material> matFG;  // the bar's material; its tiling follows the steps
  int lvlType = 0;                         // "LevelType", read on the first frame
  int C_Lvl = 0;                           // "CurrentLevel", read on the first frame

  // Fills the bar, then loads "GamePlay".
  engine::Routine LoadBar();
  // 2: the scene with build index 3; 1: "Desert" for missions 2 and 3, else "Jungle";
  // 0: "Jungle" for missions 0, 1, 3, 6, 9, 11, 12, 15, 18 and 19, else "Desert"; other
  // types: nothing.
  void GoToScene(int type);

  void onStart() override;

  static void bind(engine::TypeBuilder<BulletsHUD>& t);

 private:
  // One more bullet: the bar widens and the horizontal tiling becomes `tiling`.
  void grow(int tiling);
};

}  // namespace sniper
