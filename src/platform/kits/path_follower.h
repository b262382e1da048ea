#pragma once
// PathFollower: carries a transform along a list of world points, point after point, facing the
// way it goes. The kit's movers (spline mover, vehicle driver) keep one each and give it the
// distance to cover every frame.
#include <cstddef>
#include <vector>

#include "platform/engine/math.h"

namespace sniper::engine {
class Transform;
}

namespace sniper::kits {

class PathFollower {
 public:
  // Heads for point `index` next and starts again if the path was finished.
  void headFor(size_t index);
  // True once the last point was reached on a path that does not loop (or there is none).
  bool finished() const { return finished_; }
  // Moves `t` up to `distance` along `points`; past the last point it heads for the first
  // again when `loop`, else it is finished. A long frame crosses each segment at most once.
  void travel(engine::Transform& t, const std::vector<engine::Vec3>& points, float distance, bool loop);

 private:
  // Moves toward the next point; returns the distance left over.
  float advance(engine::Transform& t, const std::vector<engine::Vec3>& points, float distance, bool loop);

  size_t next_ = 0;  // the point being driven to
  bool finished_ = false;
};

}  // namespace sniper::kits
