#include "platform/media/texture.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {
namespace {

// textures: [Bricks, "AWP 0"] - a texture has no settings of its own.
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"textures", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry checked(entry, ctx, {});  // refuses any setting
       return std::make_shared<Texture>(name);
     }});

}  // namespace
}  // namespace sniper::media
