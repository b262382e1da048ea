#include "platform/kits/spline_mover.h"

#include "platform/engine/runtime.h"

namespace sniper::kits {

void SplineMover::bind(engine::TypeBuilder<SplineMover>& t) {
  t.field("points", &SplineMover::points_)
      .field("speed", &SplineMover::speed_)
      .field("loop", &SplineMover::loop_)
      .op("startMoving", &SplineMover::startMoving)
      .op("stop", &SplineMover::stop);
}

void SplineMover::startMoving() {
  if (points_.empty()) return;
  transform().setPosition(points_.front());
  next_ = 1;
  moving_ = points_.size() > 1;
}

void SplineMover::onUpdate() {
  if (!moving_ || speed_ <= 0) return;
  float distance = static_cast<float>(runtime().time().deltaTime()) * speed_;
  // Bounded: a long frame crosses at most every segment once.
  for (size_t hops = 0; moving_ && distance > 0 && hops <= points_.size(); ++hops) distance = advance(distance);
}

float SplineMover::advance(float distance) {
  engine::Transform& t = transform();
  const engine::Vec3 target = points_[next_];
  const float gap = engine::distance(t.position(), target);
  if (gap > 0) t.lookAt(target);
  if (gap > distance) {
    t.setPosition(engine::moveTowards(t.position(), target, distance));
    return 0;
  }
  t.setPosition(target);
  if (++next_ == points_.size()) {
    next_ = loop_ ? 0 : next_;
    moving_ = loop_;
  }
  return distance - gap;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::SplineMover, "SplineMover")
