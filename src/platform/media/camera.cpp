/*
 * Picks cameras by two separate rules: mainCamera() takes the first enabled one by tag,
 * cameraInView() the one with the highest depth whatever its tag.
 */
#include "platform/media/camera.h"

#include "platform/engine/runtime.h"

namespace sniper::media {

void Camera::bind(engine::TypeBuilder<Camera>& t) {
  using Self = Camera;
  t.field(SNIPER_M_(fieldOfView)).field(SNIPER_M_(depth));
}

Camera* mainCamera(engine::Runtime& rt) {
  for (engine::GameObject* obj : rt.findAllWithTag(Camera::kMainCameraTag))
    for (Camera* camera : obj->getComponents<Camera>())
      if (camera->enabled()) return camera;
  return nullptr;
}

Camera* cameraInView(engine::Runtime& rt) {
  Camera* top = nullptr;
  // Using >= lets the later camera win a tie: depths 0, 1, 1 give the third.
  for (Camera* c : rt.findObjectsOfType<Camera>())
    if (c->enabled() && (!top || c->depth() >= top->depth())) top = c;
  return top;
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Camera, "Camera")
