/*
 * Registers the component as "Renderer" and replaces the first material in place, so later entries
 * keep their positions.
 */
#include "platform/media/renderer.h"

namespace sniper::media {

void Renderer::setMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Renderer, "Renderer")
