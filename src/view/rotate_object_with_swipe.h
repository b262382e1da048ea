#pragma once
// A model the player turns with a drag of the secondary pointer button; otherwise it turns
// slowly about its own vertical axis by itself.
#include "platform/engine/registry.h"

namespace sniper {

class RotateObjectWithSwipe : public engine::Component {
 public:
  static constexpr int kDragButton = 1;  // the secondary pointer button

  float horizontalSpeed = 1;  // degrees per unit of pointer movement
  float verticalSpeed = 1;
  float rotationSpeed = 0.25f;  // degrees per physics step (12.5 a second at 50 steps)

  void onFixedUpdate() override;

  static void bind(engine::TypeBuilder<RotateObjectWithSwipe>& t);
};

}  // namespace sniper
