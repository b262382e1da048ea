#pragma once
// A random sky per scene load.
#include <memory>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/material.h"

namespace sniper {

class SkyBoxChanger : public engine::Component {
 public:
  std::vector<std::shared_ptr<media::Material>> Skyboxes;  // at least one sky

  void onStart() override;

  static void bind(engine::TypeBuilder<SkyBoxChanger>& t);
};

}  // namespace sniper
