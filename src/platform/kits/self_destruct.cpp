#include "platform/kits/self_destruct.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"

namespace sniper::kits {

void SelfDestruct::bind(engine::TypeBuilder<SelfDestruct>& t) {
  using Self = SelfDestruct;
  t.field(SNIPER_M_(root)).field(SNIPER_M_(delay)).op(SNIPER_M(destroyNow));
}

engine::GameObject& SelfDestruct::root() const {
  if (engine::GameObject* set = root_.get()) return *set;
  return gameObject();
}

void SelfDestruct::destroyNow() {
  if (pending_) return;
  pending_ = true;
  // A delay that is not a number would never come due: such an object goes at once.
  runtime().destroy(root(), std::isfinite(delay_) ? std::max(0.0f, delay_) : 0.0);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::SelfDestruct, "SelfDestruct")
