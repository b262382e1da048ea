#pragma once
// DeathListener: what a character's death is reported to. The game's death handling
// implements it; a dying CharacterDamage calls the one on its own object or, when there is
// none, the first one among its children.
namespace sniper::kits {

class DeathListener {
 public:
  virtual ~DeathListener() = default;
  // The character's hit points ran out. Called once per death.
  virtual void characterDied() = 0;
};

}  // namespace sniper::kits
