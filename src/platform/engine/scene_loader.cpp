/*
 * Scene and template YAML becomes detached trees of game objects in two passes. The first creates
 * the objects and components and queues each component's node; the second reads the fields from
 * that queue, when each path in the file has an object to lead to. A template is built the same
 * way on first request, parked under the runtime's template holder and copied for each object that
 * names it. The runtime holds the template library, so separate loaders share it, while each file
 * or template gets a build context of its own for lookups and error positions.
 */
#include "platform/engine/scene_loader.h"

#include <set>
#include <unordered_map>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

namespace {

// Template originals of one runtime, by name, with the files that define them.
struct TemplateLibrary {
  // Runtime::service constructs its objects from a Runtime&, so the parameter must stay although
  // it is unused.
  explicit TemplateLibrary(Runtime&) {}
  bool indexed = false;
  std::map<std::string, std::pair<std::string, YAML::Node>, std::less<>> sources;  // name -> file, node
  // An entry whose Ref has gone empty counts as not built, and templateNamed builds it again from
  // its source.
  std::map<std::string, Ref<GameObject>, std::less<>> built;
  std::set<std::string, std::less<>> building;  // catches a template that contains itself
};

// The objects of a scene being built by parent and name, each sibling list indexed when a
// path first passes through it, so a path costs a lookup per segment instead of sibling scans.
class NameIndex {
 public:
  // Keeps a reference to the vector, so roots pushed after construction are found too.
  explicit NameIndex(const std::vector<std::shared_ptr<GameObject>>& roots) : roots_(roots) {}

  // The object at "/A/B[1]/C", or nullptr.
  GameObject* find(std::string_view path) {
    if (path.empty() || path[0] != '/') return nullptr;
    GameObject* at = nullptr;
    while (!path.empty()) {
      // Each turn starts with the path at a '/'. For "/A/B[1]/C" the first turn looks up A among
      // the roots and leaves "/B[1]/C", the second takes the second B under A, and the third finds
      // C.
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
    // The root list has no parent and is filed under the null key.
    Siblings& s = byParent_[parent];
    // Only a change of size triggers a new index, so a rename after the first lookup goes
    // unnoticed. The loader keeps to this by naming all objects before it reads any field.
    if (s.count != objects.size() || s.byName.empty()) {
      s.byName.clear();
      // Same-named siblings share one entry in list order: with children B, C, B, the path segment
      // B[1] means the third child. Destroyed objects take up no index.
      for (const auto& o : objects)
        if (!o->destroyed()) s.byName[o->name()].push_back(o.get());
      s.count = objects.size();
    }
    return s.byName;
  }

  const std::vector<std::shared_ptr<GameObject>>& roots_;
  std::unordered_map<const GameObject*, Siblings> byParent_;
};

// buildObject rejects any key outside this set, so a misspelt key is an error instead of being
// ignored. A new object key must be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale",
    "components", "children", "survives_scene_change", "template"};

// Whether `obj` stays through scene changes: the flag is its root's.
bool survivesSceneChange(const GameObject& obj) {
  const GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  return root->survivesSceneChange();
}

// A '/' inside a name would be taken for a separator, and no path could reach the object.
std::string checkedName(const YAML::Node& n, LoadContext& ctx) {
  std::string name;
  FieldTraits<std::string>::read(n, ctx, name);
  if (name.empty() || name.find_first_of("/#") != std::string::npos)
    ctx.fail(n, "an object name must be non-empty and contain neither '/' nor '#'");
  return name;
}

}  // namespace

// Answers the references met while one scene or template is built, and owns the roots built so
// far.
class SceneLoader::BuildContext : public LoadContext {
 public:
  BuildContext(Runtime& rt, SceneLoader& loader) : rt_(rt), loader_(loader) { designerFieldsOnly = true; }

  GameObject& resolveObject(std::string_view path, const YAML::Node& at) override {
    // The tree being built is not live yet, so it is searched first and wins over a live object at
    // the same path.
    if (GameObject* o = index_.find(path)) return *o;
    // A scene may also point at a live object, but only one that outlasts the scene change. A
    // template's paths must stay within the template.
    if (!inTemplate)
      if (GameObject* o = rt_.findByPath(path); o && survivesSceneChange(*o)) return *o;
    fail(at, "no object at " + std::string(path));
  }
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Node& at) override {
    if (auto a = rt_.assets().find(name)) return a;
    fail(at, "unknown asset '" + std::string(name) + "'");
  }
  GameObject& resolveTemplate(std::string_view name, const YAML::Node& at) override {
    // This context goes along as the asker, so an unknown template is reported where it is named.
    return loader_.templateNamed(std::string(name), at, *this);
  }

  std::vector<std::shared_ptr<GameObject>> roots;
  bool inTemplate = false;

 private:
  Runtime& rt_;
  SceneLoader& loader_;
  // Must stay declared after roots, which it is bound to.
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
    if (key != "scene" && key != "objects") ctx.fail(kv.first, "unknown key '" + key + "'");
  }
  // An empty sceneName accepts a file for any scene, and a file without the 'scene' key passes as
  // well.
  if (doc["scene"] && !sceneName.empty() && doc["scene"].Scalar() != sceneName)
    ctx.fail(doc["scene"], "the file is for scene '" + doc["scene"].Scalar() + "', not '" + sceneName + "'");
  const YAML::Node objects = doc["objects"];
  if (objects && !objects.IsNull() && !objects.IsSequence()) ctx.fail(objects, "'objects' must be a list");
  std::vector<Pending> pending;
  for (const auto& node : objects) ctx.roots.push_back(buildObject(node, "", ctx, pending));
  // Waits until all roots are in ctx.roots. With objects A then B, a field of A that names "/B"
  // would fail if it were read while A was being built.
  applyFields(pending, ctx);
  // roots is a member, so a plain return would copy the vector.
  return std::move(ctx.roots);
}

// Builds one object and, by recursion, its children. The caller links the result to its parent,
// and component fields stay unread in pending.
std::shared_ptr<GameObject> SceneLoader::buildObject(const YAML::Node& node, const std::string& parentPath,
                                                     BuildContext& ctx, std::vector<Pending>& pending) {
  // Stands in until the name is known, so an error in a nameless child of A is placed at "/A/?".
  ctx.objectPath = parentPath + "/?";
  if (!node.IsMap()) ctx.fail(node, "expected an object (a map with a name)");
  if (node["name"] && node["name"].IsScalar()) ctx.objectPath = parentPath + "/" + node["name"].Scalar();
  ctx.rejectDuplicateKeys(node);
  for (const auto& kv : node)
    if (!kObjectKeys.count(kv.first.Scalar())) ctx.fail(kv.first, "unknown object key '" + kv.first.Scalar() + "'");

  std::shared_ptr<GameObject> obj;
  if (node["template"]) {
    std::string name;
    FieldTraits<std::string>::read(node["template"], ctx, name);
    // The original is copied, so the keys below change this object only.
    obj = rt_.copyObject(templateNamed(name, node["template"], ctx));
  } else {
    if (!node["name"]) ctx.fail(node, "an object needs a name");
    obj = std::make_shared<GameObject>(rt_, "");
  }
  if (node["name"]) obj->setName(checkedName(node["name"], ctx));
  const std::string path = parentPath + "/" + obj->name();
  ctx.objectPath = path;

  // Optional keys are applied only when present, which lets a template copy keep its own values
  // for the rest.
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
  // Components already claimed by an entry of this list. If a copy brings one component of a type
  // and the list names that type twice, the first entry adjusts the existing one and the second
  // adds another. Without the set both would write to the same component.
  std::set<const Component*> overridden;
  for (const auto& cn : components) {
    if (!cn.IsMap() || !cn["type"]) ctx.fail(cn, "a component needs a type");
    ctx.rejectDuplicateKeys(cn);
    const std::string typeName = cn["type"].Scalar();
    const TypeInfo* type = Registry::global().find(typeName);
    if (!type) ctx.fail(cn["type"], "unknown component type '" + typeName + "'");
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
      target->enabled_ = enabled;
    }
    // The path is stored because ctx.objectPath will have moved on by the time the fields are
    // read.
    pending.push_back({target, cn, path});
  }

  const YAML::Node children = node["children"];
  if (children && !children.IsNull() && !children.IsSequence()) ctx.fail(children, "'children' must be a list");
  // Children listed on a template copy join those it brought along; they are not matched by name.
  for (const auto& cn : children) {
    std::shared_ptr<GameObject> child = buildObject(cn, path, ctx, pending);
    child->parent_ = obj.get();
    obj->children_.add(std::move(child));
  }
  // The recursion left the path of the last descendant here.
  ctx.objectPath = path;
  return obj;
}

void SceneLoader::applyFields(std::vector<Pending>& pending, BuildContext& ctx) {
  for (const Pending& p : pending) {
    ctx.objectPath = p.objectPath;
    const TypeInfo& type = *p.component->typeInfo();
    for (const auto& kv : p.node) {
      const std::string key = kv.first.Scalar();
      // buildObject has already handled these two.
      if (key == "type" || key == "enabled") continue;
      const FieldInfo* f = type.field(key);
      if (!f) ctx.fail(kv.first, type.name + " has no field '" + key + "'");
      rejectStateField(*f, type.name, kv.first, ctx);
      ctx.fieldPath = type.name + "." + key;
      f->read(p.component, kv.second, ctx);
      // Cleared so that an error about the next key is not placed on this field.
      ctx.fieldPath.clear();
    }
  }
}

// Returns the shared original, which callers copy or refer to. It is built at most once while its
// Ref holds.
GameObject& SceneLoader::templateNamed(const std::string& name, const YAML::Node& at, LoadContext& asker) {
  auto& lib = rt_.service<TemplateLibrary>();
  if (auto it = lib.built.find(name); it != lib.built.end() && it->second) return *it->second;
  if (!lib.indexed) {
    lib.indexed = true;
    const auto dir = rt_.hasContent() ? rt_.content().templatesDir() : std::filesystem::path();
    if (!dir.empty() && std::filesystem::is_directory(dir)) {
      for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".yaml") continue;
        const YAML::Node doc = readYamlFile(entry.path());
        // A file holds one object, or `objects:` with several, each a template by its name.
        const YAML::Node list = doc.IsMap() && doc["objects"] ? doc["objects"] : YAML::Node();
        auto index = [&](const YAML::Node& obj) {
          // Only the node is stored, so templates can use one another whatever order the files are
          // read in.
          if (obj.IsMap() && obj["name"]) lib.sources[obj["name"].Scalar()] = {entry.path().string(), obj};
        };
        if (list.IsSequence())
          for (const auto& obj : list) index(obj);
        else
          index(doc.IsMap() && doc["object"] ? doc["object"] : doc);
      }
    }
  }
  auto src = lib.sources.find(name);
  if (src == lib.sources.end()) asker.fail(at, "unknown template '" + name + "'");
  // A name enters built only at the end, so if A contains B and B contains A, the second request
  // for A finds it still in building. Without this check the recursion would not end.
  if (lib.building.count(name)) asker.fail(at, "template '" + name + "' contains itself");
  lib.building.insert(name);
  // Takes the name out on failure too; otherwise a later request would wrongly report that the
  // template contains itself.
  struct Done {
    TemplateLibrary& lib;
    const std::string& name;
    ~Done() { lib.building.erase(name); }
  } done{lib, name};

  BuildContext ctx(rt_, *this);
  ctx.file = src->second.first;
  ctx.inTemplate = true;
  std::vector<Pending> pending;
  // The root must be in ctx.roots before the fields are read, since paths in a template start at
  // its own root: "/A/B" is child B of template A.
  ctx.roots.push_back(buildObject(src->second.second, "", ctx, pending));
  applyFields(pending, ctx);
  std::shared_ptr<GameObject> original = ctx.roots.front();
  GameObject& holder = rt_.templateHolder();
  original->parent_ = &holder;
  // The holder's list keeps the original alive once ctx is gone, so the returned reference stays
  // valid.
  holder.children_.add(original);
  // Recorded last, so a build that fails leaves no half-filled original to be handed out.
  lib.built[name] = refTo(*original);
  return *original;
}

GameObject& LiveContext::resolveObject(std::string_view path, const YAML::Node& at) {
  // Searches the live roots alone, with no limit to objects that survive scene changes.
  if (GameObject* o = rt_.findByPath(path)) return *o;
  fail(at, "no object at " + std::string(path));
}

std::shared_ptr<Asset> LiveContext::resolveAsset(std::string_view name, const YAML::Node& at) {
  if (auto a = rt_.assets().find(name)) return a;
  fail(at, "unknown asset '" + std::string(name) + "'");
}

GameObject& LiveContext::resolveTemplate(std::string_view name, const YAML::Node& at) {
  // A temporary loader is enough, as the built templates are kept by the runtime.
  return SceneLoader(rt_).templateNamed(std::string(name), at, *this);
}

}  // namespace sniper::engine
