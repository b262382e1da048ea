#include "platform/media/camera.h"

#include "platform/engine/runtime.h"

namespace sniper::media {

void Camera::bind(engine::TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView_).field("depth", &Camera::depth_);
}

Camera* mainCamera(engine::Runtime& rt) {
  for (engine::GameObject* obj : rt.findAllWithTag(Camera::kMainCameraTag))
    for (Camera* camera : obj->getComponents<Camera>())
      if (camera->enabled()) return camera;
  return nullptr;
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Camera, "Camera")
