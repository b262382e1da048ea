#include "platform/kits/weapon.h"

#include <algorithm>

namespace sniper::kits {

void Weapon::bind(engine::TypeBuilder<Weapon>& t) {
  t.field("damage", &Weapon::damage_)
      .field("range", &Weapon::range_)
      .field("roundsPerClip", &Weapon::roundsPerClip_)
      .field("roundsLeft", &Weapon::roundsLeft_)
      .field("roundsPerReload", &Weapon::roundsPerReload_)
      .field("zoomFieldOfView", &Weapon::zoomFieldOfView_)
      .field("zoomLimit", &Weapon::zoomLimit_)
      .field("muzzleFlash", &Weapon::muzzleFlash_)
      .field("droppable", &Weapon::droppable_)
      .field("mainCamera", &Weapon::mainCamera_);
}

bool Weapon::fire() {
  if (roundsLeft_ <= 0) return false;
  --roundsLeft_;
  return true;
}

void Weapon::reload() {
  // Wide arithmetic: designer numbers near the int range must not wrap.
  const long long filled = static_cast<long long>(roundsLeft_) + std::max(0, roundsPerReload_);
  roundsLeft_ = static_cast<int>(std::clamp<long long>(filled, roundsLeft_, std::max(roundsLeft_, roundsPerClip_)));
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::Weapon, "Weapon")
