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
  weapon->setZoomFieldOfView(slider->value());
}

void SniperZoomController::bind(engine::TypeBuilder<SniperZoomController>& t) {
  t.field("zoomer", &SniperZoomController::zoomer)
      .field("Player", &SniperZoomController::Player)
      .op("Zoom_UnZoom", &SniperZoomController::Zoom_UnZoom);
}

SNIPER_REGISTER_COMPONENT(SniperZoomController)

}  // namespace sniper
