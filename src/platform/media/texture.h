#pragma once
// Texture: a named picture that materials and sprites show. Headless, only its name matters;
// a gun variant's texture name is also its ownership key.
#include <string>

#include "platform/engine/asset.h"

namespace sniper::media {

class Texture : public engine::Asset {
 public:
  using Asset::Asset;
  std::string_view kind() const override { return "texture"; }
};

}  // namespace sniper::media
