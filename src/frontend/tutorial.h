#pragma once
// Tutorial: walks a first-time player through the mission screen once. Each step reveals one
// control, points at it with a hand and explains it; the Next button appears one second (game
// time) after the step shows. Finishing or skipping sets "Tutorial" to 1 and loads "Loading",
// from which the mission scene starts again as a normal mission.
//
// It lives on the mission controller's tutorial panel, which the controller shows instead of
// starting the mission while "Tutorial" is not 1.
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/kits/weapon_manager.h"
#include "platform/ui/text.h"

namespace sniper {

// One step of the tutorial.
struct BtnsInfo {
  static constexpr const char* kRecordName = "BtnsInfo";
  engine::Ref<engine::GameObject> Obj;           // the control introduced; stays shown afterwards
  engine::Ref<engine::GameObject> animatedHand;  // shown only during the step
  engine::Ref<ui::Text> infoText;                // shown only during the step
  static void bind(engine::RecordBuilder<BtnsInfo>& r);
};

class Tutorial : public engine::Component {
 public:
  static constexpr double kNextDelay = 1;  // seconds of game time before Next shows

  engine::Ref<engine::GameObject> TutorialLevel;
  engine::Ref<engine::GameObject> InfoPnl;
  engine::Ref<engine::GameObject> Nextbtn;
  int x = 0;  // the current step
  std::vector<BtnsInfo> ins;
  engine::Ref<kits::WeaponManager> NewWeaponScript;  // taken from the player when unset

  // On to the next step; after the last one the tutorial ends.
  void Next();
  // Marks the tutorial done ("Tutorial" 1) and reloads through the loading screen.
  void SkipTutorial();

  void onStart() override;

  static void bind(engine::TypeBuilder<Tutorial>& t);

 private:
  engine::Routine TutInfo(int a);
  void showStep(int a, bool visible);
  void prepareWeapon(engine::GameObject& player);
  void finish();
};

}  // namespace sniper
