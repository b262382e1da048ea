#pragma once
// Named assets (textures, sprites, materials, shaders, clips): designer data that components
// refer to by name. Their concrete kinds live with the media model; the engine only names them.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sniper::engine {

class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  virtual std::string_view kind() const = 0;  // "texture", "material", ...

 private:
  std::string name_;
};

class AssetLibrary {
 public:
  // Adds an asset; a second asset of the same name replaces the first.
  void add(std::shared_ptr<Asset> asset) { assets_[asset->name()] = std::move(asset); }
  std::shared_ptr<Asset> find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
  }
  template <class T>
  std::shared_ptr<T> get(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(find(name));
  }
  const std::map<std::string, std::shared_ptr<Asset>, std::less<>>& all() const { return assets_; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, asset] : assets_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

class LoadContext;

// How one section of the asset manifest (assets.yaml) becomes assets. Kinds register once,
// beside their class; `order` puts sections that others refer to (textures, shaders) first.
struct AssetKind {
  std::string section;  // "textures", "materials", ...
  int order = 0;
  // Makes the asset called `name` from its manifest entry (may be null for plain names).
  std::function<std::shared_ptr<Asset>(const std::string& name, const YAML::Node& entry,
                                       LoadContext& ctx)>
      make;
};

// The process-wide, immutable-after-start-up table of manifest sections.
std::vector<AssetKind>& assetKinds();
bool registerAssetKind(AssetKind kind);

}  // namespace sniper::engine
