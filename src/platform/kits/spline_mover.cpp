/*
 * Runs an object along its points by handing each frame's distance to the path follower, and takes
 * part in per-frame updates only while moving.
 */
#include "platform/kits/spline_mover.h"

#include "platform/engine/runtime.h"

namespace sniper::kits {

void SplineMover::bind(engine::TypeBuilder<SplineMover>& t) {
  using Self = SplineMover;
  t.field(SNIPER_M_(points))
      .field(SNIPER_M_(speed))
      .field(SNIPER_M_(loop))
      .op(SNIPER_M(startMoving))
      .op(SNIPER_M(stop));
}

void SplineMover::startMoving() {
  if (points_.empty()) return;
  transform().setPosition(points_.front());
  // Point 0 is already reached, so point 1 is next. This also clears the finished state, which
  // lets a completed path be run again.
  follower_.headFor(1);
  setMoving(points_.size() > 1);
}

void SplineMover::setMoving(bool moving) {
  moving_ = moving;
  setUpdating(moving);
}

void SplineMover::onUpdate() {
  if (!moving_ || speed_ <= 0) return;
  follower_.travel(transform(), points_, static_cast<float>(runtime().time().deltaTime()) * speed_, loop_);
  setMoving(!follower_.finished());
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::SplineMover, "SplineMover")
