/*
 * Reports a struck part to the game's hook, then scales the damage.
 */
#include "platform/kits/body_part.h"

#include "platform/kits/game_hooks.h"

namespace sniper::kits {

void BodyPart::bind(engine::TypeBuilder<BodyPart>& t) {
  using Self = BodyPart;
  t.field(SNIPER_M_(part)).field(SNIPER_M_(damageMultiplier));
}

float BodyPart::hitByPlayer(float damage) {
  // Calls a copy of the hook, so a handler may replace it.
  if (const auto hit = gameHooks(runtime()).bodyPartHit) hit(part_);
  return damage * damageMultiplier_;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::BodyPart, "BodyPart")
