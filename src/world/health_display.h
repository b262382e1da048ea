#pragma once
// HealthDisplay: a display of a character's health on the character's object, which the death
// handling hides when an enemy dies. The view's health bar implements it, so the world needs
// no view header.
namespace sniper {

class HealthDisplay {
 public:
  virtual ~HealthDisplay() = default;
  // The character died: the display goes.
  virtual void hideHealth() = 0;
};

}  // namespace sniper
