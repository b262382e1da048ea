#pragma once
// The window's own colours, for what the content leaves without one: a material that declares
// no colour (a mistake `sniper check` names) is grey; ground without a renderer is green; a
// scene without a sky, or a sky that declares no colours, has a day sky.
#include <glm/glm.hpp>

namespace sniper::window {

inline constexpr glm::vec3 kUnpainted{0.62f, 0.62f, 0.60f};
inline constexpr glm::vec3 kGround{0.38f, 0.47f, 0.30f};
inline constexpr glm::vec3 kDaySky{0.80f, 0.88f, 0.94f};     // at the horizon
inline constexpr glm::vec3 kDaySkyTop{0.25f, 0.47f, 0.78f};  // overhead

}  // namespace sniper::window
