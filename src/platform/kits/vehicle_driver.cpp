/*
 * Turns speed and frame time into a distance, then spends it on the path follower or on a straight
 * move.
 */
#include "platform/kits/vehicle_driver.h"

#include "platform/engine/runtime.h"

namespace sniper::kits {

void VehicleDriver::bind(engine::TypeBuilder<VehicleDriver>& t) {
  using Self = VehicleDriver;
  t.field(SNIPER_M_(brake))
      .field(SNIPER_M_(forwardSpeed))
      .field(SNIPER_M_(path))
      .field(SNIPER_M_(loop));
}

void VehicleDriver::onUpdate() {
  if (brake_) return;
  const auto step = static_cast<float>(runtime().time().deltaTime()) * forwardSpeed_;
  // A negative speed reverses here, but stands still on a path, where travel() needs a positive
  // distance.
  if (path_.empty())
    transform().translate(engine::kForward * step, engine::Space::Self);
  else
    follower_.travel(transform(), path_, step, loop_);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::VehicleDriver, "VehicleDriver")
