/*
 * Builds scene objects from parsed YAML in two passes. The first walks the document depth first,
 * creating objects and components and queuing each component's field values as Pending. The second
 * reads those values once the objects exist, so a reference may point to an object written later
 * in the file. Templates are built on demand by the same two passes, kept in a library belonging
 * to the runtime, and copied wherever an object names one. A BuildContext carries the state of one
 * file through both passes, and listOrThrow marks the places where building can go on after a
 * mistake.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

namespace {

// Template originals of one runtime, by name (their sources are the content's index).
struct TemplateLibrary {
  explicit TemplateLibrary(Runtime&) {}
  // An entry counts only while its Ref tests true. Otherwise templateNamed builds the template
  // again and buildTemplate overwrites the entry.
  std::map<std::string, Ref<GameObject>, std::less<>> built;
  // The templates being built, each waiting for the one after it: a template names another
  // that is not built yet, so its build stops, the other is built, and it starts again. The
  // stack is a list, so a long chain of templates never deepens the call stack.
  std::vector<std::string> waiting;
  // Templates whose build failed while mistakes were listed: what names them is skipped.
  std::set<std::string, std::less<>> broken;
};

// Thrown out of a template's build when it names a template not yet built.
struct NeedsTemplate {
  // templateNamed's loop moves this name onto the waiting stack, so the missing template is built
  // next.
  std::string name;
};

// How deep templates may build on each other (a template whose object or children name a
// template, which names another...): designer data never comes near it.
constexpr size_t kMaxTemplateChain = 64;

// The objects of a scene being built by parent and name, each sibling list indexed when a
// path first passes through it, so a path costs a lookup per segment instead of sibling scans.
class NameIndex {
 public:
  // Keeps a reference to the caller's list, which must outlive the index. Roots added later are
  // noticed by the size check in namesIn.
  explicit NameIndex(const std::vector<ObjectPtr>& roots) : roots_(roots) {}

  // The object at "/A/B[1]/C", or nullptr.
  GameObject* find(std::string_view path) {
    // Only absolute paths are looked up. The loop relies on `path` starting with '/' at every
    // turn, since it drops one character before reading a segment.
    if (path.empty() || path[0] != '/') return nullptr;
    GameObject* at = nullptr;
    while (!path.empty()) {
      path.remove_prefix(1);
      const size_t slash = path.find('/');
      const auto [name, index] = splitPathSegment(path.substr(0, slash));
      // The roots have no parent, so their list is indexed under the null key.
      const ByName& names = at ? namesIn(at, at->children()) : namesIn(nullptr, roots_);
      const auto it = names.find(name);
      // The number in brackets counts from zero among siblings of the same name: "B[1]" needs at
      // least two live objects called B and gives the second.
      if (it == names.end() || index >= it->second.size()) return nullptr;
      at = it->second[index];
      // The rest keeps its leading slash for the next turn: after "A" in "/A/B[1]/C", what remains
      // is "/B[1]/C". Without a further slash it becomes empty and the loop ends.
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
    // The count includes destroyed objects although they are not indexed, so it can be compared
    // with the list's size directly. The keys are views and don't own the names, so an object must
    // not be renamed once its list is indexed. In a build, paths are resolved while fields are
    // read, after buildObject has set the names.
    if (s.count != objects.size() || s.byName.empty()) {
      s.byName.clear();
      for (const auto& o : objects)
        if (!o->destroyed()) s.byName[o->name()].push_back(&*o);
      s.count = objects.size();
    }
    return s.byName;
  }

  const std::vector<ObjectPtr>& roots_;
  std::unordered_map<const GameObject*, Siblings> byParent_;
};

// The keys of an object, in the order they are applied.
enum ObjectKey { kName, kTemplate, kTag, kLayer, kActive, kSurvives, kPosition, kRotation, kScale, kComponents, kChildren, kKeyCount };
// Must stay in the order of ObjectKey: KeyedValues stores a value at its key's position here, and
// buildObject asks for it by enumerator. "tag" is at position 2, which is kTag.
constexpr std::array<std::string_view, kKeyCount> kObjectKeys = {
    "name", "template", "tag", "layer", "active", "survives_scene_change", "position", "rotation", "scale",
    "components", "children"};

// A map's values under the keys it names, read in one pass over the map: what is absent
// costs nothing to ask for. The other entries (unknown keys, or a component's fields) are kept
// in order, and keys given again (the first one counts) are kept for the messages.
template <size_t N>
struct KeyedValues {
  std::array<YamlValue, N> values;
  std::array<bool, N> given{};
  std::vector<YamlValue::Pair> others;
  std::vector<YamlValue> twice;

  KeyedValues(const YamlValue& map, const std::array<std::string_view, N>& keys) {
    for (const YamlValue::Pair kv : map.pairs()) {
      const std::string& key = kv.first.Scalar();
      const auto it = std::find(keys.begin(), keys.end(), key);
      const auto k = static_cast<size_t>(it - keys.begin());
      // A known key is a repeat if its slot is filled, another key if it was seen among the
      // others. With "name: A" and then "name: B", A stays in values and the second key node goes
      // to `twice`.
      if (it == keys.end() ? otherSeen(key) : given[k]) {
        twice.push_back(kv.first);
      } else if (it == keys.end()) {
        others.push_back(kv);
        // Nothing is hashed up to the 15th other key. The 16th hashes all 16 at once, and from
        // then on each new key adds only itself. otherSeen switches to the hash at the same count,
        // so the two conditions must change together.
        if (!hashed_.empty() || others.size() == kFew)
          for (size_t i = hashed_.empty() ? 0 : others.size() - 1; i < others.size(); ++i)
            hashed_.insert(others[i].first.Scalar());
      } else {
        given[k] = true;
        values[k] = kv.second;
      }
    }
  }
  bool has(size_t k) const { return given[k]; }
  // For an absent key this is a default-constructed value, so callers ask has() before using it.
  const YamlValue& operator[](size_t k) const { return values[k]; }

 private:
  // A map's few other keys are compared one by one; many are hashed.
  static constexpr size_t kFew = 16;
  bool otherSeen(std::string_view key) const {
    if (others.size() >= kFew) return hashed_.count(key) != 0;
    return std::any_of(others.begin(), others.end(), [&](const auto& e) { return e.first.Scalar() == key; });
  }
  // Holds views of the keys' text, so that text must stay in place while `others` grows.
  std::unordered_set<std::string_view> hashed_;
};

// Whether `obj` stays through scene changes: the flag is its root's.
bool survivesSceneChange(const GameObject& obj) {
  const GameObject* root = &obj;
  while (root->parent()) root = root->parent();
  return root->survivesSceneChange();
}

// The most objects one scene file or template builds (template copies included), and the
// deepest nesting of objects: designer data never comes near either.
constexpr size_t kMaxObjects = 100'000;
// Roots are built at depth 0, so 64 levels fit and an object on a 65th is refused.
constexpr int kMaxDepth = 64;

// Whether `text` is valid UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool validUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The leading byte's high bits give the sequence length. A stray continuation byte, or a byte
    // from 0xF8 up, gets 0 and is refused.
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the payload bits of the leading byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. The bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = length == 1 ? c : c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The smallest code that needs each length, indexed by length. C0 80 decodes to 0, which is
    // below 0x80, so it is refused as overlong.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Reads and checks a name. fail does not return, so the first broken rule is the one reported. A
// '/' in a name would make it unreachable, because paths are split there.
std::string checkedName(const YamlValue& n, LoadContext& ctx) {
  std::string name;
  FieldTraits<std::string>::read(n, ctx, name);
  if (name.empty() || name.find_first_of("/#") != std::string::npos)
    ctx.fail(n, "an object name must be non-empty and contain neither '/' nor '#'");
  if (!validUtf8(name)) ctx.fail(n, "an object name must be valid UTF-8");
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, compare
  // below 0x20 and make every non-ASCII name fail.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    ctx.fail(n, "an object name must not contain control characters (tabs, line breaks)");
  return name;
}

// Counts `obj` itself too, so a caller that has already counted the object subtracts one.
size_t subtreeSize(const GameObject& obj) {
  size_t n = 1;
  for (const auto& child : obj.children()) n += subtreeSize(*child);
  return n;
}

}  // namespace

// The state of one scene file or one template being built. Each template gets a context of its
// own, so its object count and depth start from zero and its paths see only its own roots.
class SceneLoader::BuildContext : public LoadContext {
 public:
  BuildContext(Runtime& rt, SceneLoader& loader) : rt_(rt), loader_(loader) { designerFieldsOnly = true; }

  GameObject& resolveObject(std::string_view path, const YAML::Mark& at) override {
    // The file's own objects come first, so a live object with the same path never hides one being
    // built.
    if (GameObject* o = index_.find(path)) return *o;
    // A scene may also refer to a live object that stays through scene changes; other live objects
    // are treated as missing. A template sees only itself, whatever happens to be live when it is
    // built.
    if (!inTemplate)
      if (GameObject* o = rt_.findByPath(path); o && survivesSceneChange(*o)) return *o;
    fail(at, "no object at " + std::string(path));
  }
  std::shared_ptr<Asset> resolveAsset(std::string_view name, const YAML::Mark& at) override {
    if (auto a = rt_.assets().find(name)) return a;
    fail(at, "unknown asset '" + std::string(name) + "'" + closestOf(name, rt_.assets().names()));
  }
  GameObject& resolveTemplate(std::string_view name, const YAML::Mark& at) override {
    return loader_.templateNamed(std::string(name), at, *this);
  }

  std::vector<ObjectPtr> roots;
  bool inTemplate = false;
  size_t objects = 0;  // built so far, template copies included
  int depth = 0;       // of the object being built

 private:
  Runtime& rt_;
  SceneLoader& loader_;
  NameIndex index_{roots};
};

std::vector<ObjectPtr> SceneLoader::build(const std::string& sceneName) {
  // The shared pointer is held for the whole call, so the document stays alive while its values
  // are read.
  const std::shared_ptr<const YamlDocument> doc = rt_.content().sceneDocument(sceneName);
  return buildFrom(*doc, rt_.content().scenePath(sceneName).string(), sceneName);
}

std::vector<ObjectPtr> SceneLoader::buildFrom(const YAML::Node& doc, const std::string& file,
                                                                const std::string& sceneName) {
  std::optional<YamlDocument> events;
  try {
    events = YamlDocument::fromNode(doc);
  } catch (const YAML::Exception& e) {
    // The conversion fails before there is a BuildContext, so this context serves only to report
    // the YAML error with the file and position.
    LiveContext ctx(rt_);
    ctx.file = file;
    ctx.fail(e.mark, e.msg);
  }
  return buildFrom(*events, file, sceneName);
}

std::vector<ObjectPtr> SceneLoader::buildFrom(const YamlDocument& events,
                                                                const std::string& file,
                                                                const std::string& sceneName) {
  BuildContext ctx(rt_, *this);
  ctx.file = file;
  ctx.mistakes = mistakes_;
  const YamlValue doc = events.root();
  // Outside listOrThrow, so it ends the build even while mistakes are being listed: without a map
  // there is nothing to go on with.
  if (!doc.IsMap()) ctx.fail(doc, "expected a map with 'scene' and 'objects'");
  static constexpr std::array<std::string_view, 2> kSceneKeys = {"scene", "objects"};
  const KeyedValues keys(doc, kSceneKeys);
  for (const YamlValue& key : keys.twice)
    ctx.listOrThrow([&] { ctx.fail(key, "key " + inQuotes(key.Scalar()) + " is given twice"); });
  for (const auto& entry : keys.others)
    ctx.listOrThrow([&] { ctx.fail(entry.first, "unknown key " + inQuotes(entry.first.Scalar())); });
  const YamlValue& scene = keys[0];
  // A missing 'scene' key is accepted, and an empty sceneName, the default for documents in
  // memory, turns the comparison off.
  if (keys.has(0) && !sceneName.empty() && scene.Scalar() != sceneName)
    ctx.listOrThrow([&] {
      ctx.fail(scene, "the file is for scene '" + scene.Scalar() + "', not '" + sceneName + "'");
    });
  const YamlValue& objects = keys[1];
  // An 'objects' key with nothing after it is null and passes.
  if (keys.has(1) && !objects.IsNull() && !objects.IsSequence()) ctx.fail(objects, "'objects' must be a list");
  std::vector<Pending> pending;
  // Each root has its own listOrThrow, so while mistakes are listed a refused root is left out and
  // the next one is still built.
  if (keys.has(1))
    for (const YamlValue node : objects.children())
      ctx.listOrThrow([&] { ctx.roots.push_back(buildObject(node, "", ctx, pending)); });
  applyFields(pending, ctx);
  // A member is not moved implicitly on return, and the list hands over ownership of the objects.
  return std::move(ctx.roots);
}

// Builds one object and, recursively, its children. Template copy, name, object keys, components
// and children follow in that order, so the file's own keys override what the copy brought. Field
// values are only queued in `pending`; the outermost caller applies them.
ObjectPtr SceneLoader::buildObject(const YamlValue& node, const std::string& parentPath,
                                                     BuildContext& ctx, std::vector<Pending>& pending) {
  ctx.objectPath = parentPath + "/?";
  if (!node.IsMap()) ctx.fail(node, "expected an object (a map with a name)");
  if (ctx.depth >= kMaxDepth) ctx.fail(node, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
  if (++ctx.objects > kMaxObjects) ctx.fail(node, "the file builds more than " + std::to_string(kMaxObjects) + " objects");
  const KeyedValues keys(node, kObjectKeys);
  if (keys.has(kName) && keys[kName].IsScalar()) ctx.objectPath = parentPath + "/" + keys[kName].Scalar();
  for (const YamlValue& key : keys.twice)
    ctx.listOrThrow([&] { ctx.fail(key, "key " + inQuotes(key.Scalar()) + " is given twice"); });
  for (const auto& entry : keys.others)
    ctx.listOrThrow([&] { ctx.fail(entry.first, "unknown object key " + inQuotes(entry.first.Scalar())); });

  ObjectPtr obj;
  if (keys.has(kTemplate)) {
    std::string name;
    FieldTraits<std::string>::read(keys[kTemplate], ctx, name);
    // May throw NeedsTemplate, which has to leave this whole build and reach the loop in
    // templateNamed.
    GameObject& original = templateNamed(name, keys[kTemplate].Mark(), ctx);
    // The object itself was counted above, so a template of 5 objects adds 4 here. The limit is
    // checked before the copy is made.
    ctx.objects += subtreeSize(original) - 1;
    if (ctx.objects > kMaxObjects)
      ctx.fail(keys[kTemplate], "the file builds more than " + std::to_string(kMaxObjects) + " objects");
    obj = rt_.copyObject(original);
  } else {
    if (!keys.has(kName)) ctx.fail(node, "an object needs a name");
    obj = std::make_unique<GameObject>(rt_, "");
  }
  if (keys.has(kName)) obj->setName(checkedName(keys[kName], ctx));
  // Taken from the object rather than the key, because a template copy without a 'name' key has
  // its name from the copy.
  const std::string path = parentPath + "/" + obj->name();
  ctx.objectPath = path;
  applyObjectKeys(*obj, keys, ctx);

  const YamlValue& components = keys[kComponents];
  if (keys.has(kComponents) && !components.IsNull() && !components.IsSequence())
    ctx.fail(components, "'components' must be a list");
  // The components this object's list has already dealt with; see addComponent.
  std::vector<const Component*> overridden;
  if (keys.has(kComponents))
    for (const YamlValue cn : components.children())
      ctx.listOrThrow([&] { addComponent(*obj, cn, overridden, ctx, pending); });

  const YamlValue& children = keys[kChildren];
  if (keys.has(kChildren) && !children.IsNull() && !children.IsSequence())
    ctx.fail(children, "'children' must be a list");
  ++ctx.depth;
  if (keys.has(kChildren))
    for (const YamlValue cn : children.children())
      ctx.listOrThrow([&] {
        // A child is adopted only once it is completely built, so one that fails never hangs half
        // built under its parent.
        obj->adoptChild(buildObject(cn, path, ctx, pending));
      });
  --ctx.depth;
  // Building the children changed the path, so it is set back to this object's.
  ctx.objectPath = path;
  return obj;
}

template <class Keys>
void SceneLoader::applyObjectKeys(GameObject& obj, const Keys& keys, BuildContext& ctx) {
  // Each key has its own listOrThrow, so a bad tag does not keep a bad layer from being listed as
  // well. Absent keys leave the object, or the template copy, as it was.
  const auto apply = [&](ObjectKey key, auto set) {
    if (keys.has(key)) ctx.listOrThrow([&] { set(keys[key]); });
  };
  apply(kTag, [&](const YamlValue& n) {
    std::string tag;
    FieldTraits<std::string>::read(n, ctx, tag);
    obj.setTag(tag);
  });
  apply(kLayer, [&](const YamlValue& n) { obj.setLayer(static_cast<int>(readInteger(n, ctx, 0, 31))); });
  apply(kActive, [&](const YamlValue& n) {
    bool active = true;
    FieldTraits<bool>::read(n, ctx, active);
    obj.activeSelf_ = active;
  });
  apply(kSurvives, [&](const YamlValue& n) {
    bool survives = false;
    FieldTraits<bool>::read(n, ctx, survives);
    obj.setSurvivesSceneChange(survives);
  });
  Vec3 v;
  apply(kPosition, [&](const YamlValue& n) {
    FieldTraits<Vec3>::read(n, ctx, v);
    obj.transform().setLocalPosition(v);
  });
  apply(kRotation, [&](const YamlValue& n) {
    FieldTraits<Vec3>::read(n, ctx, v);
    obj.transform().setLocalEulerAngles(v);
  });
  apply(kScale, [&](const YamlValue& n) {
    FieldTraits<Vec3>::read(n, ctx, v);
    obj.transform().setLocalScale(v);
  });
}

// Finds or creates the component, sets `enabled`, and queues the remaining keys as fields. Unlike
// in an object, a repeated key refuses the whole entry.
void SceneLoader::addComponent(GameObject& obj, const YamlValue& cn, std::vector<const Component*>& overridden,
                               BuildContext& ctx, std::vector<Pending>& pending) {
  if (!cn.IsMap()) ctx.fail(cn, "a component needs a type");
  static constexpr std::array<std::string_view, 2> kComponentKeys = {"type", "enabled"};
  KeyedValues keys(cn, kComponentKeys);  // the others are fields, read once every object is built
  if (!keys.twice.empty()) ctx.fail(keys.twice.front(), "key " + inQuotes(keys.twice.front().Scalar()) + " is given twice");
  if (!keys.has(0)) ctx.fail(cn, "a component needs a type");
  const YamlValue& typeNode = keys[0];
  const std::string typeName = typeNode.Scalar();
  const TypeInfo* type = Registry::global().find(typeName);
  if (!type)
    ctx.fail(typeNode, "unknown component type '" + typeName + "'" + closestOf(typeName, Registry::global().names()));
  // On a template copy, a listed type first sets the fields of the copy's own component.
  Component* target = nullptr;
  // Entries are matched to existing components of their type in order, each used once. If a copy
  // has two of a type and the file lists three, the first two entries set the copy's own and the
  // third adds a new one.
  for (const auto& existing : obj.components())
    if (existing->typeInfo() == type &&
        std::find(overridden.begin(), overridden.end(), existing) == overridden.end()) {
      target = existing;
      break;
    }
  if (!target) target = &obj.addComponent(type->create(), type, *type->calls);
  // New components are recorded too. Otherwise a second entry of the same type would find the one
  // just added and change it instead of adding another.
  overridden.push_back(target);
  if (keys.has(1)) {
    bool enabled = true;
    FieldTraits<bool>::read(keys[1], ctx, enabled);
    target->state().enabled = enabled;
  }
  // The path is stored with the entry because ctx.objectPath will have moved on by the time the
  // fields are applied.
  pending.push_back({target, cn.Mark(), ctx.objectPath, std::move(keys.others)});
}

// The second pass. It must run after the last buildObject of the file, since reading a field may
// resolve a path to any object in it.
void SceneLoader::applyFields(std::vector<Pending>& pending, BuildContext& ctx) {
  for (const Pending& p : pending) {
    ctx.objectPath = p.objectPath;
    const TypeInfo& type = *p.component->typeInfo();
    for (const auto& field : p.fields) {
      const YamlValue& keyNode = field.first;
      const std::string& key = keyNode.Scalar();
      ctx.listOrThrow([&] {
        const FieldInfo* f = type.field(key);
        if (!f)
          ctx.fail(keyNode, type.name + " has no field " + inQuotes(key) + closestOf(key, settableFieldNames(type, ctx)));
        rejectStateField(*f, type.name, keyNode.Mark(), ctx);
        ctx.fieldPath.assign(type.name).append(".").append(key);
        readField(*f, p.component, field.second, ctx);
        ctx.fieldPath.clear();
      });
    }
    // Runs after the component's last field, so rules see the finished values. It reports at the
    // component's own text, not at one field.
    if (ctx.mistakes && !type.rules.empty()) {
      ctx.fieldPath = type.name;
      checkRules(type, p.component, p.at, ctx);
      ctx.fieldPath.clear();
    }
  }
}

// Returns the built original, building it first if needed. The outermost call runs the loop below;
// a call made during a template's build finds `waiting` filled and throws NeedsTemplate instead of
// recursing.
GameObject& SceneLoader::templateNamed(const std::string& name, const YAML::Mark& at, LoadContext& asker) {
  auto& lib = rt_.service<TemplateLibrary>();
  if (auto it = lib.built.find(name); it != lib.built.end() && it->second) return *it->second;
  // The mistake behind this was reported when the template failed, so whatever names it is dropped
  // without a second message.
  if (lib.broken.count(name)) throw ListedMistake();
  if (!rt_.hasContent() || !rt_.content().templateSource(name))
    asker.fail(at, "unknown template '" + name + "'" +
                       (rt_.hasContent() ? closestOf(name, rt_.content().templateNames()) : std::string()));
  // With A waiting for B, B naming A finds A on the stack. Without this check the two would push
  // each other until the chain limit.
  if (std::find(lib.waiting.begin(), lib.waiting.end(), name) != lib.waiting.end())
    asker.fail(at, "template '" + name + "' contains itself");
  if (!lib.waiting.empty()) {
    if (lib.waiting.size() >= kMaxTemplateChain)
      asker.fail(at, "templates build on each other more than " + std::to_string(kMaxTemplateChain) +
                         " deep (from '" + lib.waiting.front() + "' to '" + name + "')");
    throw NeedsTemplate{name};
  }
  // Empties the stack on every way out, exceptions included. A leftover name would make the next
  // outermost call look like a nested one.
  struct Clear {
    std::vector<std::string>& waiting;
    ~Clear() { waiting.clear(); }
  } clear{lib.waiting};
  lib.waiting.push_back(name);
  // If A names B, the stack goes from [A] to [A, B]; B is built and popped, then A starts again
  // from the top and finds B in the library.
  while (!lib.waiting.empty()) {
    try {
      // The reference into the stack stays valid during the call, because a name is pushed only
      // after the build has been left.
      buildTemplate(lib.waiting.back());
      lib.waiting.pop_back();
    } catch (NeedsTemplate& needed) {
      lib.waiting.push_back(std::move(needed.name));
    } catch (const LoadError&) {
      lib.broken.insert(lib.waiting.begin(), lib.waiting.end());  // each waited for the broken one
      throw;
    }
  }
  return *lib.built.at(name);
}

// Builds one template from its source, which templateNamed has checked exists. The holder and the
// library are touched only at the end, so a build cut short by NeedsTemplate can simply be
// repeated.
void SceneLoader::buildTemplate(const std::string& name) {
  const TemplateSource& src = *rt_.content().templateSource(name);
  BuildContext ctx(rt_, *this);
  ctx.file = src.file.string();
  ctx.inTemplate = true;
  ctx.mistakes = mistakes_;
  std::vector<Pending> pending;
  ctx.roots.push_back(buildObject(src.object, "", ctx, pending));
  applyFields(pending, ctx);
  // Taken before the move below: ownership passes to the holder, but the object stays where it is.
  GameObject& original = *ctx.roots.front();
  rt_.templateHolder().adoptChild(std::move(ctx.roots.front()));
  rt_.service<TemplateLibrary>().built[name] = refTo(original);
}

void SceneLoader::buildTemplates() {
  if (!rt_.hasContent()) return;
  LiveContext ctx(rt_);
  ctx.mistakes = mistakes_;
  // Templates already built because an earlier one named them are returned at once from the
  // library.
  for (const std::string& name : rt_.content().templateNames())
    ctx.listOrThrow([&] { templateNamed(name, rt_.content().templateSource(name)->object.Mark(), ctx); });
}

GameObject& LiveContext::resolveObject(std::string_view path, const YAML::Mark& at) {
  if (GameObject* o = rt_.findByPath(path)) return *o;
  fail(at, "no object at " + std::string(path));
}

std::shared_ptr<Asset> LiveContext::resolveAsset(std::string_view name, const YAML::Mark& at) {
  if (auto a = rt_.assets().find(name)) return a;
  fail(at, "unknown asset '" + std::string(name) + "'" + closestOf(name, rt_.assets().names()));
}

GameObject& LiveContext::resolveTemplate(std::string_view name, const YAML::Mark& at) {
  // A temporary loader is enough because built templates are kept by the runtime. It has no
  // mistake list, so the first mistake is thrown.
  return SceneLoader(rt_).templateNamed(std::string(name), at, *this);
}

}  // namespace sniper::engine
