#pragma once
// Colours for content that names none: each material is drawn in a colour of its own, the
// same on every run, made from its name; the sky is a sky blue tinted by its material's name.
#include <string_view>

#include <glm/glm.hpp>

namespace sniper::window {

inline constexpr glm::vec3 kUnpainted{0.62f, 0.62f, 0.60f};  // greyed into a shape without a material
inline constexpr glm::vec3 kGround{0.38f, 0.47f, 0.30f};     // a wide, flat box
inline constexpr glm::vec3 kDaySky{0.55f, 0.72f, 0.92f};     // no sky material set

// A mid-bright, moderately saturated colour picked by the name's hash.
glm::vec3 colourOfName(std::string_view name);
// The day sky, tinted toward the colour of `skyName` (empty: the day sky itself).
glm::vec3 skyColour(std::string_view skyName);

}  // namespace sniper::window
