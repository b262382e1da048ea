#pragma once
// Builds scene objects from scene files and templates. A scene is built completely (objects,
// components, field values, references) before anything of it goes live, so a refused file
// changes nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/load_context.h"

namespace sniper::engine {

class Runtime;

class SceneLoader {
 public:
  // With `mistakes`, every mistake is listed there and building goes on past it (`sniper check`);
  // without, the first is thrown.
  explicit SceneLoader(Runtime& rt, std::vector<std::string>* mistakes = nullptr) : rt_(rt), mistakes_(mistakes) {}

  // The root objects of content's scenes/NAME.yaml, not yet live. Throws LoadError.
  std::vector<ObjectPtr> build(const std::string& sceneName);
  // The same from a document in memory; `file` names it in messages.
  std::vector<ObjectPtr> buildFrom(const YamlDocument& doc, const std::string& file,
                                                     const std::string& sceneName = "");
  std::vector<ObjectPtr> buildFrom(const YAML::Node& doc, const std::string& file,
                                                     const std::string& sceneName = "");
  // The original of a template (built once per runtime, kept under the template holder).
  // `asker` fails at `at` when there is none.
  GameObject& templateNamed(const std::string& name, const YAML::Mark& at, LoadContext& asker);
  // Builds every template of the content folder now, so a mistake in one is refused when the
  // folder is opened, with its file and line, rather than halfway through a run.
  void buildTemplates();

 private:
  struct Pending {
    Component* component;
    YAML::Mark at;  // the component's own text
    std::string objectPath;
    std::vector<YamlValue::Pair> fields;  // keys and values, in the file's order
  };
  class BuildContext;

  ObjectPtr buildObject(const YamlValue& node, const std::string& parentPath,
                                          BuildContext& ctx, std::vector<Pending>& pending);
  // Tag, layer, activity and transform, from an object's keys.
  template <class Keys>
  void applyObjectKeys(GameObject& obj, const Keys& keys, BuildContext& ctx);
  // The component `node` describes, on `obj` (or the copy's own of that type), its fields pending.
  void addComponent(GameObject& obj, const YamlValue& node, std::vector<const Component*>& overridden,
                    BuildContext& ctx, std::vector<Pending>& pending);
  void applyFields(std::vector<Pending>& pending, BuildContext& ctx);
  // Builds the template called `name` once every template it names is built.
  void buildTemplate(const std::string& name);

  Runtime& rt_;
  std::vector<std::string>* mistakes_;
};

// Resolves paths against the live scene: for scripts and run-time bindings.
class LiveContext : public LoadContext {
 public:
  explicit LiveContext(Runtime& rt) : rt_(rt) {}
  GameObject& resolveObject(std::string_view path, const YAML::Mark& at) override;
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Mark& at) override;
  GameObject& resolveTemplate(std::string_view name, const YAML::Mark& at) override;

 private:
  Runtime& rt_;
};

}  // namespace sniper::engine
