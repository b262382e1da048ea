/*
 * Stores a texture, scale and offset per named property, and builds materials from the manifest.
 * Setters go through slot(), which creates what is missing, while getters go through find(), which
 * never does, so reading a property leaves the material unchanged.
 */
#include "platform/media/material.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {

const Material::TextureSlot* Material::find(std::string_view property) const {
  auto it = slots_.find(property);
  return it == slots_.end() ? nullptr : &it->second;
}

// Setting one value of a new property leaves the slot's other values at their defaults. The
// reference points into the map entry, so a setter changes the stored slot directly.
Material::TextureSlot& Material::slot(std::string_view property) {
  auto it = slots_.find(property);
  if (it == slots_.end()) it = slots_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

std::shared_ptr<Texture> Material::texture(std::string_view property) const {
  const TextureSlot* s = find(property);
  return s ? s->texture : nullptr;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  slot(property).texture = std::move(texture);
}

engine::Vec2 Material::textureScale(std::string_view property) const {
  const TextureSlot* s = find(property);
  // A property never set reads the same scale as a freshly created slot.
  return s ? s->scale : TextureSlot{}.scale;
}

void Material::setTextureScale(std::string_view property, engine::Vec2 scale) { slot(property).scale = scale; }

engine::Vec2 Material::textureOffset(std::string_view property) const {
  const TextureSlot* s = find(property);
  return s ? s->offset : TextureSlot{}.offset;
}

void Material::setTextureOffset(std::string_view property, engine::Vec2 offset) {
  slot(property).offset = offset;
}

namespace {

// materials: { GunSkin: { shader: "Mobile/Bumped Diffuse", textures: { _MainTexture: "AWP 0" },
//                         tiling: { _MainTexture: [2, 1] }, offset: { _MainTexture: [0, 0.5] } } }
std::shared_ptr<engine::Asset> makeMaterial(const std::string& name, const YAML::Node& entry,
                                            engine::LoadContext& ctx) {
  const ManifestEntry e(entry, ctx, {"shader", "textures", "tiling", "offset"});
  std::shared_ptr<Shader> shader;
  // Without a "shader" key the pointer stays null and the material is still made.
  e.read("shader", shader);
  auto material = std::make_shared<Material>(name, std::move(shader));
  // The three maps meet in one slot by property name. In the example above, _MainTexture gets its
  // texture here, then scale [2, 1] and offset [0, 0.5]. A property named only under "tiling" or
  // "offset" gets a slot too.
  e.readMap<std::shared_ptr<Texture>>("textures", [&](const std::string& property, std::shared_ptr<Texture> t) {
    material->setTexture(property, std::move(t));
  });
  e.readMap<engine::Vec2>("tiling", [&](const std::string& property, engine::Vec2 scale) {
    material->setTextureScale(property, scale);
  });
  e.readMap<engine::Vec2>("offset", [&](const std::string& property, engine::Vec2 offset) {
    material->setTextureOffset(property, offset);
  });
  return material;
}

// Sky materials are materials kept in a section of their own, so a sky list reads as such.
[[maybe_unused]] const bool kMaterials = engine::registerAssetKind({"materials", kNamedLater, makeMaterial});
// Both sections use kNamedLater, so the textures and shaders they name have been read before them.
[[maybe_unused]] const bool kSkies = engine::registerAssetKind({"skies", kNamedLater, makeMaterial});

}  // namespace
}  // namespace sniper::media
