#include "platform/kits/character_damage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/kits/body_part.h"
#include "platform/kits/death_listener.h"
#include "platform/kits/non_player_character.h"

namespace sniper::kits {

void CharacterDamage::bind(engine::TypeBuilder<CharacterDamage>& t) {
  using Self = CharacterDamage;
  t.field(SNIPER_M_(hitPoints)).op(SNIPER_M(applyDamage));
}

NonPlayerCharacter* CharacterDamage::character() const { return getComponentInParent<NonPlayerCharacter>(); }

void CharacterDamage::applyDamage(float damage) {
  if (dead_ || !std::isfinite(damage) || damage <= 0) return;
  hitPoints_ = std::max(0.0f, hitPoints_ - damage);
  if (hitPoints_ <= 0) die();
}

void CharacterDamage::die() {
  dead_ = true;
  if (NonPlayerCharacter* npc = character()) npc->setEnabled(false);
  // Own object first, then the children, inactive ones included: the game's handler may sit
  // on a child that is switched off for display reasons.
  if (DeathListener* listener = gameObject().getComponentInChildren<DeathListener>(true)) listener->characterDied();
}

CharacterDamage* characterOf(const BodyPart& part) { return part.getComponentInParent<CharacterDamage>(); }

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::CharacterDamage, "CharacterDamage")
