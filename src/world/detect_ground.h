#pragma once
// The ground below a point: a ray straight down from it, up to 1000 units, against the
// default raycast layers (every layer but "ignore raycast", 2), passing through triggers. A
// ray that starts under the ground finds nothing, and the point itself is the answer.
#include "platform/engine/math.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::world {

inline constexpr float kGroundProbeLength = 1000;
inline constexpr int kIgnoreRaycastLayer = 2;

// The first point hit straight below `position`, or `position` when nothing is there.
engine::Vec3 groundBelow(engine::Runtime& rt, engine::Vec3 position);

}  // namespace sniper::world
