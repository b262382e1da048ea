#pragma once
// One entry of the asset manifest (assets.yaml) as its kind reads it. An entry is either
// nothing (a plain name in a list) or a map whose keys the kind knows; any other key is a
// load error naming the file, the line and the asset. Values are read with the same rules as
// scene fields, so a wrong type or an unknown asset name fails the same clear way.
#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/registry.h"

namespace sniper::media {

// Manifest sections are read in this order: those that other entries name come first.
inline constexpr int kNamedFirst = 0;  // textures, shaders, clips, controllers
inline constexpr int kNamedLater = 1;  // sprites, materials, skies (they name textures, shaders)

class ManifestEntry {
 public:
  // Fails unless `entry` is absent or a map with no key but `name` and `keys`.
  ManifestEntry(const YAML::Node& entry, engine::LoadContext& ctx,
                std::initializer_list<std::string_view> keys);

  // Reads `key` into `value`; a missing key leaves `value` as it is.
  template <class T>
  void read(const char* key, T& value) const {
    const YAML::Node n = node(key);
    if (!n.IsDefined()) return;
    const std::string base = ctx_.fieldPath;
    ctx_.fieldPath = key;
    engine::FieldTraits<T>::read(n, ctx_, value);
    ctx_.fieldPath = base;
  }

  // Reads the map under `key` (`textures: { _MainTex: Bricks }`), calling
  // `apply(name, value)` for each of its entries in file order.
  template <class T, class F>
  void readMap(const char* key, F&& apply) const {
    const YAML::Node n = node(key);
    if (!n.IsDefined() || n.IsNull()) return;
    if (!n.IsMap()) fail(n, std::string("'") + key + "' expects a map, found " + engine::describe(n));
    const std::string base = ctx_.fieldPath;
    for (const auto& kv : n) {
      const std::string name = kv.first.Scalar();
      ctx_.fieldPath = std::string(key) + "." + name;
      T value{};
      engine::FieldTraits<T>::read(kv.second, ctx_, value);
      apply(name, std::move(value));
    }
    ctx_.fieldPath = base;
  }

  // The value under `key`, or an undefined node.
  YAML::Node node(const char* key) const;
  [[noreturn]] void fail(const YAML::Node& at, const std::string& message) const { ctx_.fail(at, message); }

 private:
  YAML::Node entry_;
  engine::LoadContext& ctx_;
};

}  // namespace sniper::media
