#pragma once
// Material: how a surface is drawn, a shader plus textures by property name ("_MainTex",
// "_MainTexture"), each with a tiling (scale) and an offset, and the surface's look: its
// colour, how much it glows, shines or lets through. Materials are shared, not copied on
// write: every renderer that uses a material sees a change made to it at once. A sky is a
// material too, with the colours of its top and its horizon.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/asset.h"
#include "platform/engine/math.h"
#include "platform/engine/named_enum.h"
#include "platform/media/colour.h"
#include "platform/media/shader.h"
#include "platform/media/texture.h"

namespace sniper::media {

// A faint pattern over the colour, so a wide surface reads as ground rather than paint.
SNIPER_ENUM(SurfacePattern, Plain, Grass, Sand, Asphalt, Water)

struct Surface {
  std::optional<Colour> colour;  // none declared: drawn grey, and `sniper check` names it
  float emissive = 0;            // 0 to 1: how much it glows by itself (a flash, a lamp)
  float metallic = 0;            // 0 to 1: how much it shines (paint, steel)
  float opacity = 1;             // 0 to 1: under 1 it is see-through (glass)
  SurfacePattern pattern = SurfacePattern::Plain;
};

struct SkyColours {
  Colour top;
  Colour horizon;
};

// The light a sky casts on the world under it (a dusk's low warm sun, a night's moonlight).
struct SkyLight {
  Colour sun;
  Colour ambient;
};

class Material : public engine::Asset {
 public:
  // The usual name of the main texture property, and the other name the gun skins use.
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kMainTexture = "_MainTexture";

  explicit Material(std::string name, std::shared_ptr<Shader> shader = nullptr)
      : Asset(std::move(name)), shader_(std::move(shader)) {}
  std::string_view kind() const override { return "material"; }

  const Surface& surface() const { return surface_; }
  void setSurface(Surface surface) { surface_ = surface; }
  // The sky's colours; none for a material that is not a sky or a sky that declares none.
  const std::optional<SkyColours>& skyColours() const { return sky_; }
  void setSkyColours(std::optional<SkyColours> sky) { sky_ = sky; }
  // The light the sky casts; none for a material that is not a sky or a sky that declares none.
  const std::optional<SkyLight>& skyLight() const { return skyLight_; }
  void setSkyLight(std::optional<SkyLight> light) { skyLight_ = light; }
  // Where the material is declared ("assets.yaml:12"), for messages; "" when made in code.
  const std::string& declaredAt() const { return declaredAt_; }
  void setDeclaredAt(std::string at) { declaredAt_ = std::move(at); }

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
  // The property whose texture the surface shows: kMainTex, else kMainTexture when only that
  // one holds a texture.
  std::string_view mainTextureProperty() const;

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    engine::Vec2 scale{1, 1};
    engine::Vec2 offset{0, 0};
  };
  const TextureSlot* find(std::string_view property) const;
  TextureSlot& slot(std::string_view property);

  std::shared_ptr<Shader> shader_;
  Surface surface_;
  std::optional<SkyColours> sky_;
  std::optional<SkyLight> skyLight_;
  std::string declaredAt_;
  std::map<std::string, TextureSlot, std::less<>> slots_;
};

// What a material leaves undeclared of its look ("assets.yaml:12: materials/Paint: a material
// declares its colour ..."), or "" when nothing is missing.
std::string lookMistake(const Material& m);

}  // namespace sniper::media
