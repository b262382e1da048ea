#pragma once
// NPCType: the role of a vehicle target. Destroying a neutral vehicle earns its points,
// destroying an enemy earns its points and a kill, destroying an innocent one fails the mission.
#include <array>
#include <utility>

namespace sniper {

enum class NPCType { Any = 0, Innocent = 1, Gangster = 2 };

constexpr std::array<std::pair<int, const char*>, 3> enumNames(NPCType) {
  return {{{0, "Any"}, {1, "Innocent"}, {2, "Gangster"}}};
}

}  // namespace sniper
