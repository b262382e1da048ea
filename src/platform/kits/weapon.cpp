/*
 * Counts the rounds in a gun's clip: fire() takes one out and reload() tops the clip up.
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
      .field(SNIPER_M_(zoomFieldOfView))
      .field(SNIPER_M_(zoomLimit))
      .field(SNIPER_M_(muzzleFlash))
      .field(SNIPER_M_(droppable))
      .field(SNIPER_M_(mainCamera));
}

bool Weapon::fire() {
  if (roundsLeft_ <= 0) return false;
  --roundsLeft_;
  return true;
}

void Weapon::reload() {
  // Wide arithmetic: designer numbers near the int range must not wrap.
  const long long filled = static_cast<long long>(roundsLeft_) + std::max(0, roundsPerReload_);
  // With 3 left, 5 per reload and a clip of 5, 8 is cut to 5. A clip set above its size, say 7 of
  // 5, keeps its 7, and the upper bound never falls below the lower.
  roundsLeft_ = static_cast<int>(std::clamp<long long>(filled, roundsLeft_, std::max(roundsLeft_, roundsPerClip_)));
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::Weapon, "Weapon")
