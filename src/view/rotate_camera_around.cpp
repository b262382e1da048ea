/*
 * Picks a centre each frame, then turns the camera to it and moves it along its circle. A moving
 * target is followed because its position is read anew each time.
 */
#include "view/rotate_camera_around.h"

#include <optional>

#include "platform/engine/runtime.h"
#include "platform/media/camera.h"

namespace sniper {

void RotateCameraAround::onStart() {
  if (cam) return;
  if (media::Camera* main = media::mainCamera(runtime())) cam = engine::refTo(main->gameObject());
}

void RotateCameraAround::onUpdate() {
  engine::GameObject* camera = cam.get();
  if (!camera) return;
  // Left empty when there is nothing to circle, since a zero vector is itself a valid point.
  std::optional<engine::Vec3> centre;
  if (usePos) {
    centre = lookPos;
  } else if (const engine::GameObject* target = ObjectLookAt.get()) {
    centre = target->transform().position();
  }
  if (!centre) return;
  engine::Transform& t = camera->transform();
  t.lookAt(*centre);
  // At the default speed a 0.02 s frame turns 0.2 degrees, a full circle in 36 s.
  t.rotateAround(*centre, engine::kUp, speed * static_cast<float>(runtime().time().deltaTime()));
}

void RotateCameraAround::bind(engine::TypeBuilder<RotateCameraAround>& t) {
  using Self = RotateCameraAround;
  t.field(SNIPER_M(cam))
      .field(SNIPER_M(ObjectLookAt))
      .field(SNIPER_M(lookPos))
      .field(SNIPER_M(usePos))
      .field(SNIPER_M(speed));
}

SNIPER_REGISTER_COMPONENT(RotateCameraAround)

}  // namespace sniper
