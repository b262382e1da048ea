#pragma once
// HealthBar1: a health bar, either floating over an enemy character (always lying parallel to
// the screen) or on the screen for the player. The bar's fill eases toward the share of hit
// points left: each frame it closes (physics step x 2.5) of the gap, 5% with the 0.02 s step.
// A bar stays as the scene set it (full) until the first damage; the death handling hides an
// enemy's bar object when the enemy dies (HealthDisplay).
#include "platform/engine/registry.h"
#include "platform/kits/character_damage.h"
#include "platform/kits/player_controller.h"
#include "platform/media/camera.h"
#include "platform/ui/image.h"
#include "world/health_display.h"

namespace sniper {

class HealthBar1 : public engine::Component, public HealthDisplay {
 public:
  engine::Ref<engine::GameObject> Health_GO;  // the bar's object
  engine::Ref<ui::Image> _healthSlider;       // the bar; fill amount = health share
  bool isPlayer = false;                      // follow the player rather than an enemy
  int _currentHealth = 0;                     // hit points last shown, rounded down
  float _maxHealth = 0;                       // full health: the enemy's at the first frame, the player's maximum
  engine::Ref<kits::PlayerController> Player;  // taken from this object when unset
  engine::Ref<kits::CharacterDamage> Enemy;    // taken from this object when unset

  // Hides the bar's object.
  void hideHealth() override;

  void onStart() override;
  void onUpdate() override;

  static void bind(engine::TypeBuilder<HealthBar1>& t);

 private:
  engine::Ref<media::Camera> camera_;  // the main camera the bar turns to
  void ease(float hitPoints);
  void faceCamera();
};

}  // namespace sniper
