/*
 * Registers the loader that turns an entry under "clips" into a SoundClip, using the default
 * length unless the entry gives one.
 */
#include "platform/media/sound_clip.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {
namespace {

// clips: { WoodHit: { length: 0.4 }, Blast: ~ }
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"clips", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry e(entry, ctx, {"length"});
       double length = SoundClip::kDefaultLength;
       e.read("length", length);
       // The negated comparison also refuses NaN, which `length <= 0` would let through.
       if (!(length > 0)) e.fail(e.node("length"), "a clip's length must be more than 0 seconds");
       return std::make_shared<SoundClip>(name, length);
     }});

}  // namespace
}  // namespace sniper::media
