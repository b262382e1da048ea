#pragma once
// Shader: a named way of drawing a material, looked up by name (the normal and the
// night-vision looks swap a material's shader).
#include <string>

#include "platform/engine/asset.h"

namespace sniper::media {

class Shader : public engine::Asset {
 public:
  using Asset::Asset;
  std::string_view kind() const override { return "shader"; }
};

}  // namespace sniper::media
