#pragma once
// The places where the first-person kit calls into the game. The kit knows no game component:
// the game installs a handler for each hook (the mission controller does so when it is
// created), and a hook without a handler does nothing.
#include <functional>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::kits {

struct GameHooks {
  explicit GameHooks(engine::Runtime&) {}

  // The player's hit points ran out. Called once per death.
  std::function<void()> playerDied;
  // The player's shot struck a character's body part; `part` is the part's name ("Head").
  std::function<void(const std::string& part)> bodyPartHit;
};

// The hooks of `rt`, one set per runtime.
inline GameHooks& gameHooks(engine::Runtime& rt) { return rt.service<GameHooks>(); }

}  // namespace sniper::kits
