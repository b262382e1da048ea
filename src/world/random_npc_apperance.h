#pragma once
// RandomNPCApperance: gives a person or a vehicle one material drawn at random from its list
// when it first becomes active, so that copies of one model look different: every renderer of
// VehicleBody (a vehicle) or of BodyParts (a person) gets it. With no materials, or no
// renderers to dress, the model keeps its scene materials.
#include <memory>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/skinned_mesh_renderer.h"

namespace sniper {

class RandomNPCApperance : public engine::Component {
 public:
  std::vector<engine::Ref<media::SkinnedMeshRenderer>> BodyParts;  // a person's renderers
  bool isVehicle = false;
  std::vector<engine::Ref<media::Renderer>> VehicleBody;  // a vehicle's renderers
  std::vector<std::shared_ptr<media::Material>> materials;  // to choose from
  int x = 0;  // the chosen material's index

  void onStart() override;

  static void bind(engine::TypeBuilder<RandomNPCApperance>& t);

 private:
  template <class R>
  void dress(const std::vector<engine::Ref<R>>& renderers);
};

}  // namespace sniper
