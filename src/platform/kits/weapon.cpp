/*
 * Keeps a gun's clip and spare rounds in step through firing and reloading. A timed reload runs as
 * a routine, with the reloading flag blocking shots and second reloads until it finishes or the
 * gun is disabled.
 */
#include "platform/kits/weapon.h"

#include <algorithm>

namespace sniper::kits {

void Weapon::bind(engine::TypeBuilder<Weapon>& t) {
  using Self = Weapon;
  t.field(SNIPER_M_(damage))
      .field(SNIPER_M_(range))
      .field(SNIPER_M_(roundsPerClip))
      .field(SNIPER_M_(roundsLeft))
      .field(SNIPER_M_(roundsPerReload))
      .field(SNIPER_M_(spareRounds))
      .field(SNIPER_M_(reloadTime))
      .field(SNIPER_M_(stability))
      .field(SNIPER_M_(wind))
      .field(SNIPER_M_(sightRange))
      .state(SNIPER_M_(nightVision))
      .field(SNIPER_M_(zoomFieldOfView))
      .field(SNIPER_M_(zoomLimit))
      .field(SNIPER_M_(muzzleFlash))
      .field(SNIPER_M_(droppable))
      .field(SNIPER_M_(mainCamera))
      .state(SNIPER_M_(reloading))
      .op(SNIPER_M(startReload));
}

bool Weapon::fire() {
  if (roundsLeft_ <= 0 || reloading_) return false;
  --roundsLeft_;
  if (roundsLeft_ == 0) startReload();
  return true;
}

int Weapon::roundsToLoad(long long available) const {
  // Wide arithmetic: designer numbers near the int range must not wrap.
  const long long room = std::max(0LL, static_cast<long long>(roundsPerClip_) - roundsLeft_);
  // With 3 of 5 in the clip, 5 per reload and 1 available, 1 is loaded; with 10 available, the
  // room of 2 limits it. An overfull clip has no room and loads 0.
  return static_cast<int>(std::clamp<long long>(std::min<long long>(roundsPerReload_, available), 0, room));
}

void Weapon::startReload() {
  if (reloading_ || spareRounds_ <= 0 || roundsToLoad(spareRounds_) == 0) return;
  reloading_ = true;
  reload_ = startRoutine(reloadAfter(std::max(0.0f, reloadTime_)));
}

engine::Routine Weapon::reloadAfter(double seconds) {
  co_await engine::WaitSeconds{seconds};
  // Counted again after the wait, because reload() or a setter may have changed the clip or the
  // spare rounds meanwhile.
  const int loaded = roundsToLoad(spareRounds_);
  roundsLeft_ += loaded;
  spareRounds_ -= loaded;
  reloading_ = false;
}

float Weapon::reach() const {
  return sightRange_ > 0 && !nightVision_ ? std::min(range_, sightRange_) : range_;
}

void Weapon::reload() { roundsLeft_ += roundsToLoad(roundsPerReload_); }

void Weapon::onDisable() {
  if (!reloading_) return;
  // Rounds move only at the routine's end, so stopping it leaves both counts untouched.
  stopRoutine(reload_);
  reloading_ = false;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::Weapon, "Weapon")
