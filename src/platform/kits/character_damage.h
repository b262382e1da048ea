#pragma once
// CharacterDamage: the hit points of a character of the first-person kit (a person, or a
// vehicle the kit drives as a character). Damage takes hit points; when they run out the
// character dies once: its NonPlayerCharacter is switched off and the DeathListener on this
// object, or else the first one among its children, hears of it.
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class BodyPart;
class NonPlayerCharacter;

class CharacterDamage : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<CharacterDamage>& t);

  float hitPoints() const { return hitPoints_; }
  bool dead() const { return dead_; }
  // The character's controller: on this object, else the nearest ancestor; null when none.
  NonPlayerCharacter* character() const;

  // Takes `damage` hit points (a positive, finite amount; anything else is ignored), never
  // below 0. At 0 the character dies. A dead character takes no more damage.
  void applyDamage(float damage);

 private:
  void die();

  float hitPoints_ = 100;
  bool dead_ = false;
};

// The character a body part belongs to: the nearest CharacterDamage on the part's object or
// its ancestors, or null.
CharacterDamage* characterOf(const BodyPart& part);

}  // namespace sniper::kits
