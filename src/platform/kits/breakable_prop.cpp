/*
 * Subtracts damage until nothing is left, then deactivates the object.
 */
#include "platform/kits/breakable_prop.h"

#include <algorithm>
#include <cmath>

namespace sniper::kits {

void BreakableProp::bind(engine::TypeBuilder<BreakableProp>& t) {
  using Self = BreakableProp;
  t.field(SNIPER_M_(hitPoints)).op(SNIPER_M(takeDamage));
}

void BreakableProp::takeDamage(float damage) {
  // Without the finite check a NaN would come out of std::max as 0 and break the prop.
  if (broken_ || !std::isfinite(damage) || damage <= 0) return;
  hitPoints_ = std::max(0.0f, hitPoints_ - damage);
  if (hitPoints_ > 0) return;
  broken_ = true;
  gameObject().setActive(false);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::BreakableProp, "BreakableProp")
