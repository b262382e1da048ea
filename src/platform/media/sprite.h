#pragma once
// Sprite: a picture shown by a user-interface image or button, cut from a texture (headless:
// the whole texture, or none).
#include <memory>
#include <string>

#include "platform/engine/asset.h"
#include "platform/media/texture.h"

namespace sniper::media {

class Sprite : public engine::Asset {
 public:
  explicit Sprite(std::string name, std::shared_ptr<Texture> texture = nullptr)
      : Asset(std::move(name)), texture_(std::move(texture)) {}
  std::string_view kind() const override { return "sprite"; }

  // The texture the sprite shows, or null.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace sniper::media
