#pragma once
// A random skin per character: one of Skins on every renderer of Rend (by default every
// skinned mesh renderer below the object).
#include <memory>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace sniper {

class MaterialChanger : public engine::Component {
 public:
  std::vector<engine::Ref<media::SkinnedMeshRenderer>> Rend;
  std::vector<std::shared_ptr<media::Material>> Skins;

  void onStart() override;

  static void bind(engine::TypeBuilder<MaterialChanger>& t);
};

}  // namespace sniper
