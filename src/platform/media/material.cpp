/*
 * Keeps textures, tiling and offset together in one slot per property name, and builds materials
 * and skies from manifest entries. Both builders go through makeTextured for the settings they
 * share, then add their own: a surface for a material, colours and light for a sky. Setters create
 * a slot on demand, while getters fall back to defaults without creating one. A missing colour
 * doesn't stop the loading; lookMistake reports it afterwards from the finished material.
 */
#include "platform/media/material.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {

// The pointer leads into the map's own slot, and null means that nothing was ever set for the
// property.
const Material::TextureSlot* Material::find(std::string_view property) const {
  auto it = slots_.find(property);
  return it == slots_.end() ? nullptr : &it->second;
}

Material::TextureSlot& Material::slot(std::string_view property) {
  auto it = slots_.find(property);
  // A new slot starts with no texture, scale (1, 1) and offset (0, 0), so texture, tiling and
  // offset can be set in any order, each leaving the other two alone.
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
  // Reading the default from a fresh TextureSlot keeps it in one place, the struct's own
  // initializers.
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

std::string_view Material::mainTextureProperty() const {
  // With neither texture set, or both, the answer is kMainTex. Only textures count: a tiling set
  // on kMainTexture alone doesn't make it the main property.
  return texture(kMainTex) || !texture(kMainTexture) ? kMainTex : kMainTexture;
}

std::string lookMistake(const Material& m) {
  // The kind is told by the section in the declared path, as in "assets.yaml:12: skies/DaySky". A
  // material made in code has an empty path and is held to the rule for plain materials.
  const bool sky = m.declaredAt().find("skies/") != std::string::npos;
  const bool missing = sky ? !m.skyColours() : !m.surface().colour;
  if (!missing) return "";
  const std::string where = m.declaredAt().empty() ? "material '" + m.name() + "'" : m.declaredAt();
  return where + (sky ? ": a sky declares the colours of its top and its horizon ('top', 'horizon')"
                      : ": a material declares its colour ('colour: \"#rrggbb\"')");
}

namespace {

// A share from 0 to 1 under `key`, else left as it is.
void readShare(const ManifestEntry& e, const char* key, float& value) {
  e.read(key, value);
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  // An absent key passes because the defaults, 0 and 1, lie within the range.
  if (!(value >= 0 && value <= 1)) e.fail(e.node(key), std::string("'") + key + "' is a share from 0 to 1");
}

// The settings materials and skies share: shader, textures, tiling and offset.
std::shared_ptr<Material> makeTextured(const std::string& name, const ManifestEntry& e, const YAML::Node& entry,
                                       engine::LoadContext& ctx) {
  std::shared_ptr<Shader> shader;
  e.read("shader", shader);
  auto material = std::make_shared<Material>(name, std::move(shader));
  e.readMap<std::shared_ptr<Texture>>("textures", [&](const std::string& property, std::shared_ptr<Texture> t) {
    material->setTexture(property, std::move(t));
  });
  e.readMap<engine::Vec2>("tiling", [&](const std::string& property, engine::Vec2 scale) {
    material->setTextureScale(property, scale);
  });
  e.readMap<engine::Vec2>("offset", [&](const std::string& property, engine::Vec2 offset) {
    material->setTextureOffset(property, offset);
  });
  const int line = entry.IsDefined() && entry.Mark().line >= 0 ? entry.Mark().line + 1 : 0;
  material->setDeclaredAt(ctx.file + (line ? ":" + std::to_string(line) : "") + ": " + ctx.objectPath);
  return material;
}

// materials: { CarPaint: { colour: "#f4f4f0", metallic: 0.4, shader: "Mobile/Diffuse",
//                          textures: { _MainTexture: "AWP 0" }, tiling: { _MainTexture: [2, 1] },
//                          offset: { _MainTexture: [0, 0.5] }, emissive: 0, opacity: 1, pattern: Grass } }
std::shared_ptr<engine::Asset> makeMaterial(const std::string& name, const YAML::Node& entry,
                                            engine::LoadContext& ctx) {
  const ManifestEntry e(entry, ctx,
                        {"shader", "textures", "tiling", "offset", "colour", "emissive", "metallic", "opacity", "pattern"});
  auto material = makeTextured(name, e, entry, ctx);
  Surface surface;
  // The colour is set only when the entry declares one. Reading into a default Colour regardless
  // would make every material look declared, and lookMistake could no longer name the ones that
  // aren't.
  if (e.node("colour").IsDefined()) {
    Colour colour;
    e.read("colour", colour);
    surface.colour = colour;
  }
  readShare(e, "emissive", surface.emissive);
  readShare(e, "metallic", surface.metallic);
  readShare(e, "opacity", surface.opacity);
  e.read("pattern", surface.pattern);
  material->setSurface(surface);
  return material;
}

// Whether `entry` gives both `a` and `b` (true) or neither (false); one alone fails.
bool both(const ManifestEntry& e, const YAML::Node& entry, const char* a, const char* b, const char* what) {
  // When the two agree, either one answers for both, so returning the first is enough.
  const bool first = e.node(a).IsDefined(), second = e.node(b).IsDefined();
  if (first != second) e.fail(entry, std::string("a sky declares both ") + what + " '" + a + "' and '" + b + "'");
  return first;
}

// skies: { DaySky: { top: "#4a7fc9", horizon: "#cfe3f2", shader: "Skybox/6 Sided" },
//          NightSky: { top: "#060a1a", horizon: "#1c2a48", sun: "#6a7898", ambient: "#3a4458" } }
std::shared_ptr<engine::Asset> makeSky(const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) {
  const ManifestEntry e(entry, ctx, {"shader", "textures", "tiling", "offset", "top", "horizon", "sun", "ambient"});
  auto sky = makeTextured(name, e, entry, ctx);
  // Without the pair the sky's colours stay empty rather than default, which lookMistake later
  // reports. The light below is optional as well, but its absence is not reported.
  if (both(e, entry, "top", "horizon", "its colours")) {
    SkyColours colours;
    e.read("top", colours.top);
    e.read("horizon", colours.horizon);
    sky->setSkyColours(colours);
  }
  if (both(e, entry, "sun", "ambient", "the light it casts")) {
    SkyLight light;
    e.read("sun", light.sun);
    e.read("ambient", light.ambient);
    sky->setSkyLight(light);
  }
  return sky;
}

// Sky materials are materials kept in a section of their own, so a sky list reads as such.
[[maybe_unused]] const bool kMaterials = engine::registerAssetKind({"materials", kNamedLater, makeMaterial});
[[maybe_unused]] const bool kSkies = engine::registerAssetKind({"skies", kNamedLater, makeSky});

}  // namespace
}  // namespace sniper::media
