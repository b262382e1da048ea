#pragma once
// Camera: a view into the scene. The runtime's main camera is the first enabled camera on an
// active object tagged "MainCamera", in scene order.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::media {

class Camera : public engine::Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  static void bind(engine::TypeBuilder<Camera>& t);

  // Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Drawing order among cameras: higher draws later, on top.
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }

 private:
  float fieldOfView_ = 60;
  float depth_ = 0;
};

// The main camera, or null when there is none.
Camera* mainCamera(engine::Runtime& rt);
// The camera the player sees through: the enabled camera on an active object drawn last (the
// highest depth; on a tie the later in scene order), or null.
Camera* cameraInView(engine::Runtime& rt);

}  // namespace sniper::media
