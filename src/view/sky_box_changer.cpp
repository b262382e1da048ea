/*
 * Draws one sky at random on start and hands it to the scene-wide look service.
 */
#include "view/sky_box_changer.h"

#include "platform/engine/runtime.h"
#include "platform/media/scene_look.h"

namespace sniper {

void SkyBoxChanger::onStart() {
  if (Skyboxes.empty()) {
    runtime().log().error("SkyBoxChanger on " + gameObject().path() + ": Skyboxes is empty; the sky stays as it is");
    return;
  }
  // The upper bound is exclusive: three skies give 0, 1 or 2. The return above keeps the range
  // from being empty.
  const int index = runtime().random().range(0, static_cast<int>(Skyboxes.size()));
  runtime().service<media::SceneLook>().setSkybox(Skyboxes[static_cast<size_t>(index)]);
}

void SkyBoxChanger::bind(engine::TypeBuilder<SkyBoxChanger>& t) { using Self = SkyBoxChanger; t.field(SNIPER_M(Skyboxes)); }

SNIPER_REGISTER_COMPONENT(SkyBoxChanger)

}  // namespace sniper
