#pragma once
// SceneLight: the light of the scene it stands in: the sun (the direction toward it and its
// colour; the moon at night), the ambient light that reaches every surface, the fog, the
// distance at which the world has faded into the horizon, and optionally its own sky. Headless
// nothing is lit; the window draws by the last active one in scene order (sceneLight), so a
// level's own light (a night mission's) replaces the scene's while the level is played, and
// by a plain daylight when there is none.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/media/colour.h"
#include "platform/media/material.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::media {

class SceneLight : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<SceneLight>& t);

  // Toward the sun, in world space (need not be of unit length).
  engine::Vec3 sunDirection() const { return sunDirection_; }
  Colour sunColour() const { return sunColour_; }
  Colour ambient() const { return ambient_; }
  // Metres at which the world has faded into the horizon's colour.
  float fogDistance() const { return fogDistance_; }
  // The sky under this light, or null: the scene's sky (SceneLook).
  const std::shared_ptr<Material>& sky() const { return sky_; }

 private:
  engine::Vec3 sunDirection_{0.3f, 0.6f, -0.75f};
  Colour sunColour_{255, 244, 224};
  Colour ambient_{118, 122, 132};
  float fogDistance_ = 1200;
  std::shared_ptr<Material> sky_;
};

// The last enabled SceneLight on an active object in scene order, or null.
const SceneLight* sceneLight(engine::Runtime& rt);

}  // namespace sniper::media
