/*
 * Registers the loader that turns an entry under "sprites" into a Sprite, resolving its texture
 * through the load context.
 */
#include "platform/media/sprite.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {
namespace {

// sprites: { SoundOn: { texture: Icons } }
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"sprites", kNamedLater,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry e(entry, ctx, {"texture"});
       // Stays null unless the read fills it; Sprite accepts a null texture.
       std::shared_ptr<Texture> texture;
       e.read("texture", texture);
       return std::make_shared<Sprite>(name, std::move(texture));
     }});

}  // namespace
}  // namespace sniper::media
