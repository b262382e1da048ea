#pragma once
// VehicleDriver: drives its object at its forward speed (units per second of scaled time)
// until the brake is set: along its path of world points when it has one (from where it stands
// to the first point, then on; at the last point it stops, or starts over when it loops), else
// straight ahead.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/kits/path_follower.h"

namespace sniper::kits {

class VehicleDriver : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<VehicleDriver>& t);

  bool brake() const { return brake_; }
  void setBrake(bool brake) { brake_ = brake; }
  float forwardSpeed() const { return forwardSpeed_; }
  void setForwardSpeed(float speed) { forwardSpeed_ = speed; }
  const std::vector<engine::Vec3>& path() const { return path_; }
  // Whether the path starts over from its first point after the last.
  bool loops() const { return loop_; }
  // True once a path that does not loop has been driven to its end.
  bool arrived() const { return follower_.finished(); }

  void onUpdate() override;

 private:
  bool brake_ = false;
  float forwardSpeed_ = 10;
  std::vector<engine::Vec3> path_;
  bool loop_ = false;
  PathFollower follower_;
};

}  // namespace sniper::kits
