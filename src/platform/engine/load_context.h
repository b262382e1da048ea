#pragma once
// What reading a designer value needs: where it came from (for error messages) and how to
// resolve object paths, assets and templates. The scene loader and the script runner each
// provide one.
#include <yaml-cpp/yaml.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sniper::engine {

class GameObject;
class Asset;

// A designer-data mistake, with file, line and object path in its message.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `text` in single quotes, with line breaks, tabs and other control characters written as
// escapes, so a message about a key or a value stays on one line and shows what is there.
std::string inQuotes(std::string_view text);

class LoadContext {
 public:
  virtual ~LoadContext() = default;

  // The object at an absolute path ("/A/B[1]/C"). Throws LoadError naming the path if absent.
  virtual GameObject& resolveObject(std::string_view path, const YAML::Node& at) = 0;
  virtual std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Node& at) = 0;
  virtual GameObject& resolveTemplate(std::string_view name, const YAML::Node& at) = 0;

  // Throws LoadError: "<file>:<line>: <object path>: <message>".
  [[noreturn]] void fail(const YAML::Node& at, const std::string& message) const;
  // Fails on a key that `map` gives twice (the YAML reader keeps both without a word).
  void rejectDuplicateKeys(const YAML::Node& map) const;

  std::string file;        // shown in messages
  std::string objectPath;  // the object whose values are being read
  std::string fieldPath;   // "QuestManager.Levels[2].TimeToComplete" while reading a field
  // Set while reading a scene or template file, which may set designer fields only.
  bool designerFieldsOnly = false;
};

}  // namespace sniper::engine
