#pragma once
// GunReadout: what the player reads of the gun in hand beside its rounds. The wind its shots
// fly through, as seen through the sight: an arrow the way it carries a shot (across the view,
// or away from and toward the player when it blows mostly along the line of fire) and its
// speed, "Wind → 4 m/s"; nothing in still air. Beside it, in `holdText` when set, how far to
// aim upwind of a target for the crosswind part, per 100 m of distance: "aim 0.5 m left per
// 100 m" (a shot drifts by the wind over the bullet's speed of its way). While the gun
// reloads, the `reloading` object is shown (an empty clip otherwise reads as a gun that will
// not fire).
#include <string>

#include "platform/engine/registry.h"
#include "platform/kits/player_controller.h"
#include "platform/ui/text.h"

namespace sniper {

class GunReadout : public engine::Component {
 public:
  static constexpr float kStillAir = 0.5f;  // units a second under which no wind is shown

  engine::Ref<kits::PlayerController> Player;  // whose gun is read
  engine::Ref<ui::Text> windText;              // the wind's line; this object's when unset
  engine::Ref<engine::GameObject> reloading;   // shown while the gun reloads
  engine::Ref<ui::Text> holdText;              // optional: how far to aim upwind

  // The wind's line for a wind of `across` units a second to the right of the view and
  // `along` away from the player: an arrow the way the stronger of the two carries a shot.
  static std::string windLine(float across, float along);
  // How far to aim against a wind of `across` units a second to the right of the view, per
  // 100 m: "aim 0.5 m left per 100 m"; nothing under kStillAir.
  static std::string holdLine(float across);

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<GunReadout>& t);

 private:
  void showWind(const kits::Weapon& gun);
};

}  // namespace sniper
