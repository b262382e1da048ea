#pragma once
// Explosion: a blast the window draws at its object each time the object becomes active: a
// flash, a fireball that swells and fades, then smoke that rises for `smokeSeconds`; with
// `lingers` a thin column of smoke goes on rising from the wreck for as long as the object
// stays active. It runs on scaled time, so it plays out slowly in slow motion. Headless
// nothing is drawn; the start time is kept for the window.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::media {

class Explosion : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Explosion>& t);

  float radius() const { return radius_; }
  float fireSeconds() const { return fireSeconds_; }
  float smokeSeconds() const { return smokeSeconds_; }
  bool lingers() const { return lingers_; }
  // Scaled game time of the last start, or a negative value before the first.
  double startedAt() const { return startedAt_; }

  void onEnable() override;

 private:
  float radius_ = 3;
  float fireSeconds_ = 1.2f;
  float smokeSeconds_ = 5;
  bool lingers_ = true;
  double startedAt_ = -1;
};

}  // namespace sniper::media
