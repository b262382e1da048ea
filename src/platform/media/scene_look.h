#pragma once
// SceneLook: the runtime's scene-wide look, the sky material (rt.service<SceneLook>()). It
// keeps the sky last set until another is set.
#include <memory>

#include "platform/media/material.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::media {

class SceneLook {
 public:
  explicit SceneLook(engine::Runtime&) {}
  // The sky, or null before any was set.
  const std::shared_ptr<Material>& skybox() const { return skybox_; }
  void setSkybox(std::shared_ptr<Material> sky) { skybox_ = std::move(sky); }

 private:
  std::shared_ptr<Material> skybox_;
};

}  // namespace sniper::media
