#include "platform/media/scene_light.h"

#include "platform/engine/runtime.h"

namespace sniper::media {

void SceneLight::bind(engine::TypeBuilder<SceneLight>& t) {
  using Self = SceneLight;
  t.field(SNIPER_M_(sunDirection)).field(SNIPER_M_(sunColour)).field(SNIPER_M_(ambient)).field(SNIPER_M_(fogDistance));
}

const SceneLight* sceneLight(engine::Runtime& rt) { return rt.findObjectOfType<SceneLight>(); }

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::SceneLight, "SceneLight")
