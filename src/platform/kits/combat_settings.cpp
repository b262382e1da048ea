/*
 * Builds the layer mask for instant-hit shots from the settings.
 */
#include "platform/kits/combat_settings.h"

#include <algorithm>

namespace sniper::kits {

namespace {
uint32_t bit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
}  // namespace

uint32_t CombatSettings::shotLayers() const {
  uint32_t mask = bit(targetLayer) | bit(characterLayer);
  // Clamped to the mask's 32 bits; the defaults give 0x2403.
  for (int layer = std::max(firstPropLayer, 0); layer <= std::min(lastPropLayer, 31); ++layer) mask |= bit(layer);
  return mask;
}

}  // namespace sniper::kits
