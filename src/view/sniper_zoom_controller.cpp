/*
 * Keeps the zoom slider and the held weapon in step, using the slider's minimum as the mark of the
 * weapon it was last spanned for, so no separate record is needed.
 */
#include "view/sniper_zoom_controller.h"

#include "platform/engine/runtime.h"

namespace sniper {

void SniperZoomController::onStart() {
  if (!Player) Player = engine::refTo(getComponent<kits::PlayerController>());
}

void SniperZoomController::Zoom_UnZoom() {
  kits::Weapon* weapon = Player ? Player->weapon() : nullptr;
  ui::Slider* slider = zoomer.get();
  if (!weapon || !slider) return;
  // A slider spanned for another weapon (or never) starts again at this weapon's widest view.
  if (slider->minValue() != weapon->zoomLimit()) {
    slider->setMaxValue(weapon->zoomFieldOfView());
    slider->setMinValue(weapon->zoomLimit());
    slider->setValue(slider->maxValue());
  }
  // Runs after a respan too, so a newly spanned weapon gets its widest view and otherwise the
  // slider's current position is applied.
  weapon->setZoomFieldOfView(slider->value());
}

void SniperZoomController::bind(engine::TypeBuilder<SniperZoomController>& t) {
  using Self = SniperZoomController;
  t.field(SNIPER_M(zoomer))
      .field(SNIPER_M(Player))
      .op(SNIPER_M(Zoom_UnZoom));
}

SNIPER_REGISTER_COMPONENT(SniperZoomController)

}  // namespace sniper
