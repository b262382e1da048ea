/*
 * Keeps a zoom flag and eases the aiming camera's field of view toward the value that flag and the
 * held gun call for. zoom() switches the flag and the scope image at once, while onUpdate() moves
 * the camera a step per frame.
 */
#include "platform/kits/iron_sights.h"

#include "platform/engine/runtime.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"
#include "platform/ui/bindings.h"

namespace sniper::kits {

void IronSights::bind(engine::TypeBuilder<IronSights>& t) {
  using Self = IronSights;
  t.field(SNIPER_M_(normalFieldOfView))
      .field(SNIPER_M_(zoomSpeed))
      .field(SNIPER_M_(onScopeShown))
      .state(SNIPER_M_(zoomed))
      .op(SNIPER_M(zoom));
}

PlayerController* IronSights::player() const { return getComponent<PlayerController>(); }

float IronSights::targetFieldOfView() const {
  const PlayerController* p = player();
  const Weapon* weapon = p ? p->weapon() : nullptr;
  return zoomed_ && weapon ? weapon->zoomFieldOfView() : normalFieldOfView_;
}

void IronSights::zoom(bool in) {
  // Set before the scope check, so the camera zooms even for a player without a scope image.
  zoomed_ = in;
  PlayerController* p = player();
  engine::GameObject* scope = p ? p->scopeImage() : nullptr;
  if (!scope) return;
  // Read before the image is switched on; a second zoom(true) in a row therefore runs no bindings.
  const bool wasShown = scope->activeSelf();
  scope->setActive(in);
  if (in && !wasShown) ui::callBindings(*this, "onScopeShown", onScopeShown_);
}

void IronSights::onUpdate() {
  const PlayerController* p = player();
  const Weapon* weapon = p ? p->weapon() : nullptr;
  if (!weapon) return;
  // Found again only for another gun or when it is gone or off: finding it walks the scene.
  if (weapon != cameraFor_ || !camera_ || !camera_->enabled()) {
    camera_ = engine::refTo(aimingCamera(*weapon).getComponent<media::Camera>());
    cameraFor_ = weapon;
  }
  media::Camera* camera = camera_.get();
  if (!camera) return;
  // At speed 200 and a 0.02 s frame the step is 4 degrees, so going from 60 to 20 takes ten
  // frames.
  const auto step = static_cast<float>(zoomSpeed_ * runtime().time().deltaTime());
  camera->setFieldOfView(engine::moveTowards(camera->fieldOfView(), targetFieldOfView(), step));
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::IronSights, "IronSights")
