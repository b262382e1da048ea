/*
 * Spends a travel distance along a list of points, one advance() per point, carrying what is left
 * to the next.
 */
#include "platform/kits/path_follower.h"

#include "platform/engine/transform.h"

namespace sniper::kits {

void PathFollower::headFor(size_t index) {
  next_ = index;
  finished_ = false;
}

void PathFollower::travel(engine::Transform& t, const std::vector<engine::Vec3>& points, float distance, bool loop) {
  // The hop limit ends the loop when a looping path's points coincide and use up no distance.
  for (size_t hops = 0; !finished_ && distance > 0 && hops <= points.size(); ++hops)
    distance = advance(t, points, distance, loop);
}

float PathFollower::advance(engine::Transform& t, const std::vector<engine::Vec3>& points, float distance, bool loop) {
  if (next_ >= points.size()) {
    finished_ = true;
    return 0;
  }
  const engine::Vec3 target = points[next_];
  const float gap = engine::distance(t.position(), target);
  if (gap > 0) t.lookAt(target);
  if (gap > distance) {
    t.setPosition(engine::moveTowards(t.position(), target, distance));
    return 0;
  }
  t.setPosition(target);
  if (++next_ == points.size()) {
    next_ = 0;
    finished_ = !loop;
  }
  // With distance 5 and gap 2, the point is reached and 3 remain.
  return distance - gap;
}

}  // namespace sniper::kits
