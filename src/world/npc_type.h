#pragma once
// NPCType: the role of a vehicle target. Destroying a neutral vehicle earns its points,
// destroying an enemy earns its points and a kill, destroying an innocent one fails the mission.
#include "platform/engine/named_enum.h"

namespace sniper {

SNIPER_ENUM(NPCType, Any, Innocent, Gangster)

}  // namespace sniper
