#include "platform/kits/vehicle_driver.h"

#include "platform/engine/runtime.h"

namespace sniper::kits {

void VehicleDriver::bind(engine::TypeBuilder<VehicleDriver>& t) {
  t.field("brake", &VehicleDriver::brake_)
      .field("forwardSpeed", &VehicleDriver::forwardSpeed_)
      .field("path", &VehicleDriver::path_)
      .field("loop", &VehicleDriver::loop_);
}

void VehicleDriver::onUpdate() {
  if (brake_) return;
  const auto step = static_cast<float>(runtime().time().deltaTime()) * forwardSpeed_;
  if (path_.empty())
    transform().translate(engine::kForward * step, engine::Space::Self);
  else
    follower_.travel(transform(), path_, step, loop_);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::VehicleDriver, "VehicleDriver")
