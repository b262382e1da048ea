#pragma once
// The places where the first-person kit calls into the game. The kit knows no game component:
// the game installs a handler for each hook (the mission controller does so when it is
// created), and a hook without a handler does nothing.
#include <functional>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::physics {
struct RaycastHit;
}

namespace sniper::kits {

class Weapon;

// What an instant-hit shot is about to deal its damage to (see weapon_shot.h).
enum class ShotReceiver { Target, Character, BodyPart };

// One receiver's share of a shot, before it is dealt.
struct ShotLanding {
  Weapon& weapon;                   // the gun that fired
  const physics::RaycastHit& hit;   // what the ray struck
  ShotReceiver receiver;
  float damage;                     // what the receiver would take (a body part's multiplier applied)
};

struct GameHooks {
  explicit GameHooks(engine::Runtime&) {}

  // The player's hit points ran out. Called once per death.
  std::function<void()> playerDied;
  // The player's shot struck a character's body part; `part` is the part's name ("Head").
  std::function<void(const std::string& part)> bodyPartHit;
  // The player's instant-hit shot is about to deal damage to one receiver. Returning false
  // withholds it: the game took the shot over (a bullet camera flies it) or refuses it.
  std::function<bool(const ShotLanding&)> shotLanding;
};

// The hooks of `rt`, one set per runtime.
inline GameHooks& gameHooks(engine::Runtime& rt) { return rt.service<GameHooks>(); }

}  // namespace sniper::kits
