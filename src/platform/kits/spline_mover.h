#pragma once
// SplineMover: carries its object along a path of world points at a steady speed (units per
// second of scaled time), facing the way it goes. It moves only once started; at the last
// point it stops, or starts over from the first point when it loops. Disabling the component
// holds it where it is.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/kits/path_follower.h"

namespace sniper::kits {

class SplineMover : public engine::Component {
 public:
  // At rest it has nothing to do each frame, so it leaves the per-frame calls.
  SplineMover() { setUpdating(false); }

  static void bind(engine::TypeBuilder<SplineMover>& t);

  const std::vector<engine::Vec3>& points() const { return points_; }
  bool loops() const { return loop_; }
  float speed() const { return speed_; }
  bool moving() const { return moving_; }

  // Puts the object on the first point and sets off toward the next. A path of fewer than
  // two points has nowhere to go: the object is placed and stays.
  void startMoving();
  // Stops where the object is.
  void stop() { setMoving(false); }

  void onUpdate() override;

 private:
  void setMoving(bool moving);

  std::vector<engine::Vec3> points_;
  float speed_ = 10;
  bool loop_ = false;
  bool moving_ = false;
  PathFollower follower_;
};

}  // namespace sniper::kits
