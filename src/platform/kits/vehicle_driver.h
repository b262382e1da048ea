#pragma once
// VehicleDriver: drives its object straight ahead at its forward speed (units per second of
// scaled time) until the brake is set.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class VehicleDriver : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<VehicleDriver>& t);

  bool brake() const { return brake_; }
  void setBrake(bool brake) { brake_ = brake; }
  float forwardSpeed() const { return forwardSpeed_; }
  void setForwardSpeed(float speed) { forwardSpeed_ = speed; }

  void onUpdate() override;

 private:
  bool brake_ = false;
  float forwardSpeed_ = 10;
};

}  // namespace sniper::kits
