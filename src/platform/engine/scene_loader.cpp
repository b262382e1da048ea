#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

namespace {

// Template originals of one runtime, by name (their sources are the content's index).
struct TemplateLibrary {
  explicit TemplateLibrary(Runtime&) {}
  std::map<std::string, Ref<GameObject>, std::less<>> built;
  // The templates being built, each waiting for the one after it: a template names another
  // that is not built yet, so its build stops, the other is built, and it starts again. The
  // stack is a list, so a long chain of templates never deepens the call stack.
  std::vector<std::string> waiting;
};

// Thrown out of a template's build when it names a template not yet built.
struct NeedsTemplate {
  std::string name;
};

// How deep templates may build on each other (a template whose object or children name a
// template, which names another...): designer data never comes near it.
constexpr size_t kMaxTemplateChain = 64;

// The objects of a scene being built by parent and name, each sibling list indexed when a
// path first passes through it, so a path costs a lookup per segment instead of sibling scans.
class NameIndex {
 public:
  explicit NameIndex(const std::vector<std::shared_ptr<GameObject>>& roots) : roots_(roots) {}

  // The object at "/A/B[1]/C", or nullptr.
  GameObject* find(std::string_view path) {
    if (path.empty() || path[0] != '/') return nullptr;
    GameObject* at = nullptr;
    while (!path.empty()) {
      path.remove_prefix(1);
      const size_t slash = path.find('/');
      const auto [name, index] = splitPathSegment(path.substr(0, slash));
      const ByName& names = at ? namesIn(at, at->children()) : namesIn(nullptr, roots_);
      const auto it = names.find(name);
      if (it == names.end() || index >= it->second.size()) return nullptr;
      at = it->second[index];
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    return at;
  }

 private:
  using ByName = std::unordered_map<std::string_view, std::vector<GameObject*>>;
  struct Siblings {
    size_t count = 0;  // the list's size when indexed: a list that grew since is indexed again
    ByName byName;
  };

  template <class List>
  const ByName& namesIn(const GameObject* parent, const List& objects) {
    Siblings& s = byParent_[parent];
    if (s.count != objects.size() || s.byName.empty()) {
      s.byName.clear();
      for (const auto& o : objects)
        if (!o->destroyed()) s.byName[o->name()].push_back(o.get());
      s.count = objects.size();
    }
    return s.byName;
  }

  const std::vector<std::shared_ptr<GameObject>>& roots_;
  std::unordered_map<const GameObject*, Siblings> byParent_;
};

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale",
    "components", "children", "survives_scene_change", "template"};

// Whether `obj` stays through scene changes: the flag is its root's.
bool survivesSceneChange(const GameObject& obj) {
  const GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  return root->survivesSceneChange();
}

// The most objects one scene file or template builds (template copies included), and the
// deepest nesting of objects: designer data never comes near either.
constexpr size_t kMaxObjects = 100'000;
constexpr int kMaxDepth = 64;

// Whether `text` is valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string checkedName(const YAML::Node& n, LoadContext& ctx) {
  std::string name;
  FieldTraits<std::string>::read(n, ctx, name);
  if (name.empty() || name.find_first_of("/#") != std::string::npos)
    ctx.fail(n, "an object name must be non-empty and contain neither '/' nor '#'");
  if (!validUtf8(name)) ctx.fail(n, "an object name must be valid UTF-8");
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    ctx.fail(n, "an object name must not contain control characters (tabs, line breaks)");
  return name;
}

size_t subtreeSize(const GameObject& obj) {
  size_t n = 1;
  for (const auto& child : obj.children()) n += subtreeSize(*child);
  return n;
}

}  // namespace

class SceneLoader::BuildContext : public LoadContext {
 public:
  BuildContext(Runtime& rt, SceneLoader& loader) : rt_(rt), loader_(loader) { designerFieldsOnly = true; }

  GameObject& resolveObject(std::string_view path, const YAML::Node& at) override {
    if (GameObject* o = index_.find(path)) return *o;
    if (!inTemplate)
      if (GameObject* o = rt_.findByPath(path); o && survivesSceneChange(*o)) return *o;
    fail(at, "no object at " + std::string(path));
  }
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Node& at) override {
    if (auto a = rt_.assets().find(name)) return a;
    fail(at, "unknown asset '" + std::string(name) + "'" + closestOf(name, rt_.assets().names()));
  }
  GameObject& resolveTemplate(std::string_view name, const YAML::Node& at) override {
    return loader_.templateNamed(std::string(name), at, *this);
  }

  std::vector<std::shared_ptr<GameObject>> roots;
  bool inTemplate = false;
  size_t objects = 0;  // built so far, template copies included
  int depth = 0;       // of the object being built

 private:
  Runtime& rt_;
  SceneLoader& loader_;
  NameIndex index_{roots};
};

std::vector<std::shared_ptr<GameObject>> SceneLoader::build(const std::string& sceneName) {
  const auto file = rt_.content().scenePath(sceneName);
  if (!std::filesystem::exists(file)) throw LoadError(file.string() + ": no such scene file");
  return buildFrom(readYamlFile(file), file.string(), sceneName);
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::buildFrom(const YAML::Node& doc,
                                                                const std::string& file,
                                                                const std::string& sceneName) {
  BuildContext ctx(rt_, *this);
  ctx.file = file;
  if (!doc.IsMap()) ctx.fail(doc, "expected a map with 'scene' and 'objects'");
  ctx.rejectDuplicateKeys(doc);
  for (const auto& kv : doc) {
    const std::string key = kv.first.Scalar();
    if (key != "scene" && key != "objects") ctx.fail(kv.first, "unknown key " + inQuotes(key));
  }
  if (doc["scene"] && !sceneName.empty() && doc["scene"].Scalar() != sceneName)
    ctx.fail(doc["scene"], "the file is for scene '" + doc["scene"].Scalar() + "', not '" + sceneName + "'");
  const YAML::Node objects = doc["objects"];
  if (objects && !objects.IsNull() && !objects.IsSequence()) ctx.fail(objects, "'objects' must be a list");
  std::vector<Pending> pending;
  for (const auto& node : objects) ctx.roots.push_back(buildObject(node, "", ctx, pending));
  applyFields(pending, ctx);
  return std::move(ctx.roots);
}

std::shared_ptr<GameObject> SceneLoader::buildObject(const YAML::Node& node, const std::string& parentPath,
                                                     BuildContext& ctx, std::vector<Pending>& pending) {
  ctx.objectPath = parentPath + "/?";
  if (!node.IsMap()) ctx.fail(node, "expected an object (a map with a name)");
  if (ctx.depth >= kMaxDepth) ctx.fail(node, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
  if (++ctx.objects > kMaxObjects) ctx.fail(node, "the file builds more than " + std::to_string(kMaxObjects) + " objects");
  if (node["name"] && node["name"].IsScalar()) ctx.objectPath = parentPath + "/" + node["name"].Scalar();
  ctx.rejectDuplicateKeys(node);
  for (const auto& kv : node)
    if (!kObjectKeys.count(kv.first.Scalar())) ctx.fail(kv.first, "unknown object key " + inQuotes(kv.first.Scalar()));

  std::shared_ptr<GameObject> obj;
  if (node["template"]) {
    std::string name;
    FieldTraits<std::string>::read(node["template"], ctx, name);
    GameObject& original = templateNamed(name, node["template"], ctx);
    ctx.objects += subtreeSize(original) - 1;
    if (ctx.objects > kMaxObjects)
      ctx.fail(node["template"], "the file builds more than " + std::to_string(kMaxObjects) + " objects");
    obj = rt_.copyObject(original);
  } else {
    if (!node["name"]) ctx.fail(node, "an object needs a name");
    obj = std::make_shared<GameObject>(rt_, "");
  }
  if (node["name"]) obj->setName(checkedName(node["name"], ctx));
  const std::string path = parentPath + "/" + obj->name();
  ctx.objectPath = path;

  if (node["tag"]) {
    std::string tag;
    FieldTraits<std::string>::read(node["tag"], ctx, tag);
    obj->setTag(tag);
  }
  if (node["layer"]) obj->setLayer(static_cast<int>(readInteger(node["layer"], ctx, 0, 31)));
  if (node["active"]) {
    bool active = true;
    FieldTraits<bool>::read(node["active"], ctx, active);
    obj->activeSelf_ = active;
  }
  if (node["survives_scene_change"]) {
    bool survives = false;
    FieldTraits<bool>::read(node["survives_scene_change"], ctx, survives);
    obj->setSurvivesSceneChange(survives);
  }
  Vec3 v;
  if (node["position"]) {
    FieldTraits<Vec3>::read(node["position"], ctx, v);
    obj->transform().setLocalPosition(v);
  }
  if (node["rotation"]) {
    FieldTraits<Vec3>::read(node["rotation"], ctx, v);
    obj->transform().setLocalEulerAngles(v);
  }
  if (node["scale"]) {
    FieldTraits<Vec3>::read(node["scale"], ctx, v);
    obj->transform().setLocalScale(v);
  }

  const YAML::Node components = node["components"];
  if (components && !components.IsNull() && !components.IsSequence())
    ctx.fail(components, "'components' must be a list");
  std::set<const Component*> overridden;
  for (const auto& cn : components) {
    if (!cn.IsMap() || !cn["type"]) ctx.fail(cn, "a component needs a type");
    ctx.rejectDuplicateKeys(cn);
    const std::string typeName = cn["type"].Scalar();
    const TypeInfo* type = Registry::global().find(typeName);
    if (!type)
      ctx.fail(cn["type"], "unknown component type '" + typeName + "'" + closestOf(typeName, Registry::global().names()));
    // On a template copy, a listed type first sets the fields of the copy's own component.
    Component* target = nullptr;
    for (const auto& existing : obj->components())
      if (existing->typeInfo() == type && !overridden.count(existing.get())) {
        target = existing.get();
        break;
      }
    if (!target) target = &obj->addComponent(type->create(), type, type->callbacks);
    overridden.insert(target);
    if (cn["enabled"]) {
      bool enabled = true;
      FieldTraits<bool>::read(cn["enabled"], ctx, enabled);
      target->state().enabled = enabled;
    }
    pending.push_back({target, cn, path});
  }

  const YAML::Node children = node["children"];
  if (children && !children.IsNull() && !children.IsSequence()) ctx.fail(children, "'children' must be a list");
  ++ctx.depth;
  for (const auto& cn : children) {
    std::shared_ptr<GameObject> child = buildObject(cn, path, ctx, pending);
    child->parent_ = obj.get();
    obj->children_.add(std::move(child));
  }
  --ctx.depth;
  ctx.objectPath = path;
  return obj;
}

void SceneLoader::applyFields(std::vector<Pending>& pending, BuildContext& ctx) {
  for (const Pending& p : pending) {
    ctx.objectPath = p.objectPath;
    const TypeInfo& type = *p.component->typeInfo();
    for (const auto& kv : p.node) {
      const std::string key = kv.first.Scalar();
      if (key == "type" || key == "enabled") continue;
      const FieldInfo* f = type.field(key);
      if (!f) ctx.fail(kv.first, type.name + " has no field " + inQuotes(key) + closestOf(key, settableFieldNames(type, ctx)));
      rejectStateField(*f, type.name, kv.first, ctx);
      ctx.fieldPath = type.name + "." + key;
      f->read(p.component, kv.second, ctx);
      ctx.fieldPath.clear();
    }
  }
}

GameObject& SceneLoader::templateNamed(const std::string& name, const YAML::Node& at, LoadContext& asker) {
  auto& lib = rt_.service<TemplateLibrary>();
  if (auto it = lib.built.find(name); it != lib.built.end() && it->second) return *it->second;
  if (!rt_.hasContent() || !rt_.content().templateSource(name))
    asker.fail(at, "unknown template '" + name + "'" +
                       (rt_.hasContent() ? closestOf(name, rt_.content().templateNames()) : std::string()));
  if (std::find(lib.waiting.begin(), lib.waiting.end(), name) != lib.waiting.end())
    asker.fail(at, "template '" + name + "' contains itself");
  if (!lib.waiting.empty()) {
    if (lib.waiting.size() >= kMaxTemplateChain)
      asker.fail(at, "templates build on each other more than " + std::to_string(kMaxTemplateChain) +
                         " deep (from '" + lib.waiting.front() + "' to '" + name + "')");
    throw NeedsTemplate{name};
  }
  struct Clear {
    std::vector<std::string>& waiting;
    ~Clear() { waiting.clear(); }
  } clear{lib.waiting};
  lib.waiting.push_back(name);
  while (!lib.waiting.empty()) {
    try {
      buildTemplate(lib.waiting.back());
      lib.waiting.pop_back();
    } catch (NeedsTemplate& needed) {
      lib.waiting.push_back(std::move(needed.name));
    }
  }
  return *lib.built.at(name);
}

void SceneLoader::buildTemplate(const std::string& name) {
  const TemplateSource& src = *rt_.content().templateSource(name);
  BuildContext ctx(rt_, *this);
  ctx.file = src.file.string();
  ctx.inTemplate = true;
  std::vector<Pending> pending;
  ctx.roots.push_back(buildObject(src.object, "", ctx, pending));
  applyFields(pending, ctx);
  std::shared_ptr<GameObject> original = ctx.roots.front();
  GameObject& holder = rt_.templateHolder();
  original->parent_ = &holder;
  holder.children_.add(original);
  rt_.service<TemplateLibrary>().built[name] = refTo(*original);
}

void SceneLoader::buildTemplates() {
  if (!rt_.hasContent()) return;
  LiveContext ctx(rt_);
  for (const std::string& name : rt_.content().templateNames())
    templateNamed(name, rt_.content().templateSource(name)->object, ctx);
}

GameObject& LiveContext::resolveObject(std::string_view path, const YAML::Node& at) {
  if (GameObject* o = rt_.findByPath(path)) return *o;
  fail(at, "no object at " + std::string(path));
}

std::shared_ptr<Asset> LiveContext::resolveAsset(std::string_view name, const YAML::Node& at) {
  if (auto a = rt_.assets().find(name)) return a;
  fail(at, "unknown asset '" + std::string(name) + "'" + closestOf(name, rt_.assets().names()));
}

GameObject& LiveContext::resolveTemplate(std::string_view name, const YAML::Node& at) {
  return SceneLoader(rt_).templateNamed(std::string(name), at, *this);
}

}  // namespace sniper::engine
