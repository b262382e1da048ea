#pragma once
// CombatSettings: the physics layers and faction numbers that shots and characters go by. One
// set per runtime (combatSettings(rt)), holding the game's defaults; a game that numbers its
// layers otherwise changes them before play.
#include <cstdint>

#include "platform/engine/runtime.h"

namespace sniper::kits {

struct CombatSettings {
  explicit CombatSettings(engine::Runtime&) {}

  int targetLayer = 10;     // target objects: vehicles, boards, figures
  int characterLayer = 13;  // characters and their body parts
  int firstPropLayer = 0;   // scenery and damageable props: layers first..last block shots
  int lastPropLayer = 1;
  int friendlyFaction = 1;  // the player's own side: friendly and innocent characters
  int firstEnemyFaction = 2;
  int lastEnemyFaction = 3;

  // The layers an instant-hit shot can strike. Layers outside 0..31 count for nothing.
  uint32_t shotLayers() const;
  bool isEnemyFaction(int faction) const { return faction >= firstEnemyFaction && faction <= lastEnemyFaction; }
  bool isPropLayer(int layer) const { return layer >= firstPropLayer && layer <= lastPropLayer; }
};

inline CombatSettings& combatSettings(engine::Runtime& rt) { return rt.service<CombatSettings>(); }

}  // namespace sniper::kits
