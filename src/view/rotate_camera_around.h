#pragma once
// RotateCameraAround: circles a camera around a point, facing it: lookPos when usePos, else the
// current position of ObjectLookAt, at `speed` degrees a second of scaled time about the world's
// vertical axis through the point. With neither it holds still. The bullet camera switches it on
// for the aftermath of a strike.
#include "platform/engine/registry.h"

namespace sniper {

class RotateCameraAround : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cam;           // the camera moved; the main camera's object when unset
  engine::Ref<engine::GameObject> ObjectLookAt;  // circled when usePos is false
  engine::Vec3 lookPos{0, 0, 0};                 // circled when usePos is true
  bool usePos = false;
  float speed = 10;  // degrees a second

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<RotateCameraAround>& t);
};

}  // namespace sniper
