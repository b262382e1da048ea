#pragma once
// A constant spinner about the object's own axes.
#include "platform/engine/registry.h"

namespace sniper {

class RotateObjectC : public engine::Component {
 public:
  float rotateX = 0;  // degrees per second about the object's own axes
  float rotateY = 5;
  float rotateZ = 0;

  void onUpdate() override;

  static void bind(engine::TypeBuilder<RotateObjectC>& t);
};

}  // namespace sniper
