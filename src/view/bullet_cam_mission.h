#pragma once
// BulletCamMission: what the bullet camera asks of the mission being played and tells it. The
// mission controller implements it and sets `ins(rt)` when it is created; without one the
// camera never flies and the controls are left alone.
#include <memory>

#include "platform/engine/runtime.h"

namespace sniper {

class BulletCamMission {
 public:
  virtual ~BulletCamMission() = default;

  // The mission of `rt`'s mission scene: set by its controller at creation, never cleared.
  static std::shared_ptr<BulletCamMission>& ins(engine::Runtime& rt) { return engine::sharedInstance<BulletCamMission>(rt); }

  // Whether one more kill completes the mission: only such a shot is flown.
  virtual bool nextKillCompletes() const = 0;
  // Shows or hides the in-play controls (hidden while the camera flies).
  virtual void showPlayControls(bool visible) = 0;
};

}  // namespace sniper
