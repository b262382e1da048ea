#pragma once
// Turns the object clockwise (seen from the front) about its own z axis, 10 degrees a second.
#include "platform/engine/registry.h"

namespace sniper {

class rotator : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = -10;

  void onUpdate() override;

  static void bind(engine::TypeBuilder<rotator>&) {}
};

}  // namespace sniper
