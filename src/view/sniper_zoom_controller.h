#pragma once
// SniperZoomController: ties the scope screen's zoom slider to the field of view the held
// weapon uses while zoomed. The first call for a weapon spans the slider from the weapon's
// zoom field of view (its maximum, where the slider starts) down to the weapon's zoom limit;
// every call then copies the slider's value into the weapon's zoom field of view. The kit's
// iron sights call Zoom_UnZoom each time they show the scope image (IronSights.onScopeShown);
// the scene may bind it to the slider's changes as well.
#include "platform/engine/registry.h"
#include "platform/kits/player_controller.h"
#include "platform/ui/slider.h"

namespace sniper {

class SniperZoomController : public engine::Component {
 public:
  engine::Ref<ui::Slider> zoomer;                // the zoom slider; designer-set
  engine::Ref<kits::PlayerController> Player;    // from the same object when unset

  // Spans the slider for a new weapon, then sets the weapon's zoom field of view from it.
  void Zoom_UnZoom();

  void onStart() override;

  static void bind(engine::TypeBuilder<SniperZoomController>& t);
};

}  // namespace sniper
