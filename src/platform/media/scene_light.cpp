/*
 * Binds the light's settings as fields and picks the one light that counts among those in the
 * runtime.
 */
#include "platform/media/scene_light.h"

#include "platform/engine/runtime.h"

namespace sniper::media {

void SceneLight::bind(engine::TypeBuilder<SceneLight>& t) {
  using Self = SceneLight;
  t.field(SNIPER_M_(sunDirection)).field(SNIPER_M_(sunColour)).field(SNIPER_M_(ambient)).field(SNIPER_M_(fogDistance))
      .field(SNIPER_M_(sky));
}

const SceneLight* sceneLight(engine::Runtime& rt) {
  const SceneLight* last = nullptr;
  for (const SceneLight* light : rt.findObjectsOfType<SceneLight>())
    if (light->enabled()) last = light;
  return last;
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::SceneLight, "SceneLight")
