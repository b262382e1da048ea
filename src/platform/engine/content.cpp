/*
 * Reads the build list and the asset manifest from a content directory and turns bad input into
 * load errors. The constructor settles the scene names and the first scene, so a Content that
 * exists has at least one scene and a first scene from its list. Asset kinds must be registered
 * before loadAssets runs, because it accepts only the sections they name. It fills the caller's
 * library kind by kind, and a later asset can refer to any that is already there.
 */
#include "platform/engine/content.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/load_context.h"
#include "platform/engine/registry.h"
#include "platform/engine/yaml_events.h"

namespace sniper::engine {

// A function-local static is built on first use, so kinds can register during static
// initialization whatever order the source files run in.
std::vector<AssetKind>& assetKinds() {
  static std::vector<AssetKind> kinds;
  return kinds;
}

bool registerAssetKind(AssetKind kind) {
  assetKinds().push_back(std::move(kind));
  return true;
}

YAML::Node readYamlFile(const std::filesystem::path& path, size_t maxBytes) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw LoadError(path.string() + ": cannot read the file (" + ec.message() + ")");
  // Checked before the text is read, so an oversized file is never loaded into memory; a file of
  // exactly maxBytes passes.
  if (size > maxBytes)
    throw LoadError(path.string() + ": the file is larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // When the event parser returns nothing, yaml-cpp parses the same text again, and its exception
  // supplies the position of an error.
  if (auto doc = parseYamlEvents(text.view())) return *doc;
  try {
    return YAML::Load(text.str());
  } catch (const YAML::Exception& e) {
    throw LoadError(path.string() + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
  }
}

bool isPlainName(std::string_view name) {
  // Refusing separators and a leading dot keeps a name to one path component: "City" passes,
  // "../City" and ".." do not.
  return !name.empty() && name.size() <= 128 && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {

class ManifestContext : public LoadContext {
 public:
  // Holds a reference, not a copy, so assets added during loading can be found by the entries that
  // follow.
  explicit ManifestContext(const AssetLibrary& library) : library_(library) {}
  GameObject& resolveObject(std::string_view, const YAML::Node& at) override {
    fail(at, "assets cannot refer to scene objects");
  }
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Node& at) override {
    if (auto a = library_.find(name)) return a;
    fail(at, "unknown asset '" + std::string(name) + "'");
  }
  GameObject& resolveTemplate(std::string_view, const YAML::Node& at) override {
    fail(at, "assets cannot refer to templates");
  }

 private:
  const AssetLibrary& library_;
};

}  // namespace

Content::Content(std::filesystem::path dir) : dir_(std::move(dir)) {
  const auto file = dir_ / "build.yaml";
  const YAML::Node build = readYamlFile(file);
  const AssetLibrary none;
  ManifestContext ctx(none);
  ctx.file = file.string();
  if (!build.IsMap()) ctx.fail(build, "expected a map with 'scenes' and 'first'");
  FieldTraits<std::vector<std::string>>::read(build["scenes"], ctx, scenes_);
  if (scenes_.empty()) ctx.fail(build, "the build list names no scene");
  for (const auto& kv : build) {
    const std::string key = kv.first.Scalar();
    if (key != "scenes" && key != "first") ctx.fail(kv.first, "unknown key '" + key + "'");
  }
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (!isPlainName(scenes_[i])) ctx.fail(build["scenes"][i], "'" + scenes_[i] + "' is not a plain scene name");
  // Without a 'first' key the list's first entry is used, so the check below can fail only on a
  // name the file gives.
  first_ = scenes_.front();
  if (build["first"]) FieldTraits<std::string>::read(build["first"], ctx, first_);
  if (std::find(scenes_.begin(), scenes_.end(), first_) == scenes_.end())
    ctx.fail(build["first"], "the first scene '" + first_ + "' is not in the build list");
}

std::filesystem::path Content::scenePath(std::string_view name) const {
  if (!isPlainName(name)) throw LoadError("'" + std::string(name) + "' is not a plain scene name");
  return dir_ / "scenes" / (std::string(name) + ".yaml");
}

void Content::loadAssets(AssetLibrary& library) const {
  const auto file = dir_ / "assets.yaml";
  // A missing manifest, like an empty one, means no assets and is not an error.
  if (!std::filesystem::exists(file)) return;
  const YAML::Node manifest = readYamlFile(file);
  ManifestContext ctx(library);
  ctx.file = file.string();
  if (manifest.IsNull()) return;
  if (!manifest.IsMap()) ctx.fail(manifest, "expected a map of asset sections");
  std::vector<const AssetKind*> kinds;
  for (const AssetKind& k : assetKinds()) kinds.push_back(&k);
  // A stable sort keeps kinds of equal order in the sequence they registered.
  std::stable_sort(kinds.begin(), kinds.end(), [](auto* a, auto* b) { return a->order < b->order; });
  // All section names are checked before the first asset is made, so a misspelt section is
  // reported instead of being skipped by the loop over kinds.
  for (const auto& kv : manifest) {
    const std::string section = kv.first.Scalar();
    if (std::none_of(kinds.begin(), kinds.end(), [&](auto* k) { return k->section == section; }))
      ctx.fail(kv.first, "unknown asset section '" + section + "'");
  }
  // Going through the kinds, not the file, makes the sorted order count: materials written above
  // textures still load after them if their order is higher.
  for (const AssetKind* kind : kinds) {
    const YAML::Node entries = manifest[kind->section];
    // A section left out is skipped; one written with no value is null, not undefined, and is
    // refused by the last branch.
    if (!entries) continue;
    // A section is a list of names or records with a `name`, or a map of name to record.
    auto add = [&](const std::string& name, const YAML::Node& entry, const YAML::Node& at) {
      if (name.empty()) ctx.fail(at, "an asset needs a name");
      ctx.objectPath = kind->section + "/" + name;
      // Scene fields name assets without their kind, so one name means one asset.
      if (auto other = library.find(name))
        ctx.fail(at, "the name is already used by the " + std::string(other->kind()) + " '" + name + "'");
      // The library would silently replace an asset of the same name, so the duplicate check has
      // to come first.
      library.add(kind->make(name, entry, ctx));
    };
    if (entries.IsMap()) {
      for (const auto& e : entries) add(e.first.Scalar(), e.second, e.first);
    } else if (entries.IsSequence()) {
      for (const auto& e : entries) {
        if (e.IsScalar())
          add(e.Scalar(), YAML::Node(), e);
        else if (e.IsMap() && e["name"])
          add(e["name"].Scalar(), e, e);
        else
          ctx.fail(e, "expected an asset name or a record with a name");
      }
    } else {
      ctx.fail(entries, "expected a list or a map of assets");
    }
  }
}

}  // namespace sniper::engine
