#include "platform/media/texture.h"

#include "platform/media/manifest_entry.h"

namespace sniper::media {
namespace {

// The picture `named` from the folder of the manifest, which it may not leave (by "..", an
// absolute path or a link pointing out of it).
std::filesystem::path pictureFile(const ManifestEntry& e, engine::LoadContext& ctx, const std::string& named) {
  namespace fs = std::filesystem;
  const fs::path relative(named);
  const fs::path folder = fs::path(ctx.file).parent_path();
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(folder, ec);
  const fs::path real = fs::weakly_canonical(folder / relative, ec);
  const fs::path inside = real.lexically_relative(root);
  if (named.empty() || relative.is_absolute() || ec || inside.empty() || *inside.begin() == "..")
    e.fail(e.node("file"), "'file' names a picture inside the content folder, found '" + named + "'");
  if (!fs::is_regular_file(real, ec)) e.fail(e.node("file"), "no picture file " + (folder / relative).string());
  return real;
}

// textures: [Bricks, { name: "AWP 1", file: textures/awp_arctic.png, size: 0.3 }] - a plain
// name is a texture without a picture of its own.
[[maybe_unused]] const bool kRegistered = engine::registerAssetKind(
    {"textures", kNamedFirst,
     [](const std::string& name, const YAML::Node& entry, engine::LoadContext& ctx) -> std::shared_ptr<engine::Asset> {
       const ManifestEntry e(entry, ctx, {"file", "size"});
       if (!e.node("file").IsDefined()) {
         if (e.node("size").IsDefined()) e.fail(e.node("size"), "'size' is the size of a picture: give its 'file' too");
         return std::make_shared<Texture>(name);
       }
       std::string named;
       e.read("file", named);
       float size = 1;
       e.read("size", size);
       if (!(size > 0 && size <= 1000)) e.fail(e.node("size"), "'size' is the metres one picture covers, more than 0");
       return std::make_shared<Texture>(name, pictureFile(e, ctx, named), size);
     }});

}  // namespace
}  // namespace sniper::media
