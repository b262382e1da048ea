#pragma once
// The content folder: build.yaml (the build list and the first scene), assets.yaml (named
// assets), scenes/NAME.yaml and templates/*.yaml.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.h"

namespace sniper::engine {

class Content {
 public:
  // Reads the build list. Throws LoadError naming the file and line on a malformed one.
  explicit Content(std::filesystem::path dir);

  const std::filesystem::path& dir() const { return dir_; }
  // Scene names in index order.
  const std::vector<std::string>& buildList() const { return scenes_; }
  const std::string& firstScene() const { return first_; }
  std::filesystem::path scenePath(std::string_view name) const;
  std::filesystem::path templatesDir() const { return dir_ / "templates"; }
  // Reads assets.yaml (when present) into `library`. Throws LoadError on a bad entry.
  void loadAssets(AssetLibrary& library) const;

 private:
  std::filesystem::path dir_;
  std::vector<std::string> scenes_;
  std::string first_;
};

// Reads a YAML file of at most `maxBytes`; errors become LoadError naming the file and line.
YAML::Node readYamlFile(const std::filesystem::path& path, size_t maxBytes = 8u << 20);
// True when a scene or template name is a plain file name (no folders, no dots first).
bool isPlainName(std::string_view name);

}  // namespace sniper::engine
