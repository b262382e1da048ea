/*
 * Draws one random skin on the first frame and puts it on the listed renderers, or on those found
 * below the object when the list is empty.
 */
#include "view/material_changer.h"

#include "platform/engine/runtime.h"

namespace sniper {

void MaterialChanger::onStart() {
  if (Skins.empty()) return;
  if (Rend.empty())
    for (media::SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<media::SkinnedMeshRenderer>())
      Rend.push_back(engine::refTo(*r));
  // Drawn once, outside the loop, so that a character's parts match.
  const int index = runtime().random().range(0, static_cast<int>(Skins.size()));
  const std::shared_ptr<media::Material>& skin = Skins[static_cast<size_t>(index)];
  for (const auto& renderer : Rend)
    if (renderer) renderer->setMaterial(skin);
}

void MaterialChanger::bind(engine::TypeBuilder<MaterialChanger>& t) {
  using Self = MaterialChanger;
  t.field(SNIPER_M(Rend)).field(SNIPER_M(Skins));
}

SNIPER_REGISTER_COMPONENT(MaterialChanger)

}  // namespace sniper
