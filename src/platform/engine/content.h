#pragma once
// The content folder: build.yaml (the build list and the first scene), assets.yaml (named
// assets), scenes/NAME.yaml and templates/*.yaml.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/yaml_events.h"

namespace sniper::engine {

// One template's definition: the file it is in and its object.
struct TemplateSource {
  std::filesystem::path file;
  std::shared_ptr<const YamlDocument> document;  // the file's, which `object` lies in
  YamlValue object;
};

class Content {
 public:
  // Reads the build list and indexes the templates. Throws LoadError naming the file and line
  // on a malformed build list or template file, or on a template name given twice; with
  // `mistakes`, lists each template mistake there and leaves that template out instead.
  explicit Content(std::filesystem::path dir, std::vector<std::string>* mistakes = nullptr);

  const std::filesystem::path& dir() const { return dir_; }
  // Scene names in index order.
  const std::vector<std::string>& buildList() const { return scenes_; }
  const std::string& firstScene() const { return first_; }
  std::filesystem::path scenePath(std::string_view name) const;
  // The document of scenes/NAME.yaml. A scene is entered again and again (the mission scene
  // after every mission): its file is read each time, its YAML only when the text changed.
  // Throws LoadError naming the file (and line).
  std::shared_ptr<const YamlDocument> sceneDocument(std::string_view name) const;
  std::filesystem::path templatesDir() const { return dir_ / "templates"; }
  // The template called `name`, or null.
  const TemplateSource* templateSource(std::string_view name) const;
  std::vector<std::string> templateNames() const;
  // Throws LoadError when `file` (followed through links) lies outside the folder.
  void checkInside(const std::filesystem::path& file) const;
  // Reads assets.yaml (when present) into `library`. Throws LoadError on a bad entry; with
  // `mistakes`, lists each there and leaves that entry out instead.
  void loadAssets(AssetLibrary& library, std::vector<std::string>* mistakes = nullptr) const;

 private:
  void indexTemplates(std::vector<std::string>* mistakes);

  std::filesystem::path dir_;
  std::vector<std::string> scenes_;
  std::string first_;
  std::map<std::string, TemplateSource, std::less<>> templates_;
  struct KeptDocument {
    std::string text;
    std::shared_ptr<const YamlDocument> doc;
  };
  mutable std::map<std::string, KeptDocument, std::less<>> sceneDocuments_;
};

// The largest scene, template or content file read.
constexpr size_t kMaxSceneBytes = 8u << 20;

// Reads a YAML file of at most `maxBytes`; errors become LoadError naming the file and line.
YAML::Node readYamlFile(const std::filesystem::path& path, size_t maxBytes = kMaxSceneBytes);
// The same as a document the scene loader reads directly.
std::shared_ptr<const YamlDocument> readYamlDocument(const std::filesystem::path& path,
                                                     size_t maxBytes = kMaxSceneBytes);
// True when a scene or template name is a plain file name (no folders, no dots first).
bool isPlainName(std::string_view name);

}  // namespace sniper::engine
