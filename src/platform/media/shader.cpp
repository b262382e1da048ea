#include "platform/media/shader.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {
namespace {

// shaders: ["Mobile/Bumped Diffuse"] - a shader has no settings of its own.
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"shaders", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry checked(entry, ctx, {});  // refuses any setting
       return std::make_shared<Shader>(name);
     }});

}  // namespace
}  // namespace sniper::media
