/*
 * Loads models from the manifest and works out the box around their parts once, when a Model is
 * constructed. The loader refuses an empty list and sizes that are not positive before it
 * constructs one; the constructor itself checks nothing, and a model without parts keeps a box of
 * zero size at the origin.
 */
#include "platform/media/model.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {

void ModelPart::bind(engine::RecordBuilder<ModelPart>& r) {
  using Self = ModelPart;
  r.field(SNIPER_M(shape))
      .field(SNIPER_M(size))
      .field(SNIPER_M(offset))
      .field(SNIPER_M(rotation))
      .field(SNIPER_M(material))
      .field(SNIPER_M(spin))
      .field(SNIPER_M(roll))
      .field(SNIPER_M(swing));
}

Model::Model(std::string name, std::vector<ModelPart> parts) : Asset(std::move(name)), parts_(std::move(parts)) {
  bool first = true;
  for (const ModelPart& p : parts_) {
    const engine::Quat turn = engine::quatFromEuler(p.rotation);
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner number pick the side on x, y and z: corner 5 is (0.5, -0.5,
      // 0.5).
      const engine::Vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      // Size is applied before the turn because it runs along the part's own axes. Unturned,
      // height 0.7 at offset -0.2 spans y from -0.55 to 0.15.
      const engine::Vec3 at = p.offset + turn * (c * p.size);
      // The first corner replaces the initial zeros, which would otherwise stretch the box to the
      // origin.
      min_ = first ? at : glm::min(min_, at);
      max_ = first ? at : glm::max(max_, at);
      first = false;
    }
  }
}

namespace {

// A model names materials, so it is read after them.
constexpr int kNamedAfterMaterials = kNamedLater + 1;

std::shared_ptr<engine::Asset> makeModel(const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) {
  const ManifestEntry e(entry, ctx, {"parts"});
  std::vector<ModelPart> parts;
  e.read("parts", parts);
  if (parts.empty()) e.fail(entry, "a model has at least one part ('parts: [...]')");
  const YAML::Node list = e.node("parts");
  for (size_t i = 0; i < parts.size(); ++i) {
    const engine::Vec3 s = parts[i].size;
    if (!(s.x > 0 && s.y > 0 && s.z > 0)) e.fail(list[i], "a part's size is more than 0 along every axis");
  }
  return std::make_shared<Model>(name, std::move(parts));
}

[[maybe_unused]] const bool kRegistered = engine::registerAssetKind({"models", kNamedAfterMaterials, makeModel});

}  // namespace
}  // namespace sniper::media
