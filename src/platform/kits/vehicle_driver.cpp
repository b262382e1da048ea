#include "platform/kits/vehicle_driver.h"

#include "platform/engine/runtime.h"

namespace sniper::kits {

void VehicleDriver::bind(engine::TypeBuilder<VehicleDriver>& t) {
  t.field("brake", &VehicleDriver::brake_).field("forwardSpeed", &VehicleDriver::forwardSpeed_);
}

void VehicleDriver::onUpdate() {
  if (brake_) return;
  const auto step = static_cast<float>(runtime().time().deltaTime()) * forwardSpeed_;
  transform().translate(engine::kForward * step, engine::Space::Self);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::VehicleDriver, "VehicleDriver")
