#pragma once
// Material: how a surface is drawn, a shader plus textures by property name ("_MainTex",
// "_MainTexture"), each with a tiling (scale) and an offset. Materials are shared, not copied
// on write: every renderer that uses a material sees a change made to it at once. A sky is a
// material too.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/media/shader.h"
#include "platform/media/texture.h"

namespace sniper::media {

class Material : public engine::Asset {
 public:
  // The usual name of the main texture property.
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string name, std::shared_ptr<Shader> shader = nullptr)
      : Asset(std::move(name)), shader_(std::move(shader)) {}
  std::string_view kind() const override { return "material"; }

  // The shader, or null for the engine's default look.
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

  // The texture of `property`, or null when none was set.
  std::shared_ptr<Texture> texture(std::string_view property) const;
  void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // The tiling of `property`'s texture: (1, 1) until set.
  engine::Vec2 textureScale(std::string_view property) const;
  void setTextureScale(std::string_view property, engine::Vec2 scale);
  // The offset of `property`'s texture: (0, 0) until set.
  engine::Vec2 textureOffset(std::string_view property) const;
  void setTextureOffset(std::string_view property, engine::Vec2 offset);

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    engine::Vec2 scale{1, 1};
    engine::Vec2 offset{0, 0};
  };
  const TextureSlot* find(std::string_view property) const;
  TextureSlot& slot(std::string_view property);

  std::shared_ptr<Shader> shader_;
  std::map<std::string, TextureSlot, std::less<>> slots_;
};

}  // namespace sniper::media
