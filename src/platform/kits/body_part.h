#pragma once
// BodyPart: one hit zone of a character (head, body, heart...). A shot of the player that
// strikes it tells the game which part was hit (GameHooks::bodyPartHit) and deals the shot's
// damage times the part's multiplier.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class BodyPart : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<BodyPart>& t);

  // The part's name as the game shows it: Head, Body, Neck, Tail, Brain, Lungs or Heart.
  const std::string& part() const { return part_; }
  float damageMultiplier() const { return damageMultiplier_; }

  // A shot of the player struck this part: reports it and returns the damage it deals.
  float hitByPlayer(float damage);

 private:
  std::string part_ = "Body";
  float damageMultiplier_ = 1;
};

}  // namespace sniper::kits
