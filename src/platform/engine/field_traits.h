#pragma once
// Field traits: how each kind of designer value is read from YAML (with a clear message at its
// file and line when it is wrong), written back, and pointed into a copy. The engine's own
// traits read the scene loader's values (YamlValue) as well as yaml-cpp nodes; traits that read
// nodes only are given the value's node (readAs). The kinds: bool, integers,
// floats, strings, enums, Vec2/Vec3, Ref<GameObject>, Ref<SomeComponent>, shared_ptr<SomeAsset>,
// Prefab, Binding, and std::vector / std::array of these. Records' traits come with their
// builder (type_builder.h).
#include <yaml-cpp/yaml.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/load_context.h"
#include "platform/engine/type_table.h"

namespace sniper::engine {

// A template or scene object that game code copies (enemies, fire, projectiles). Written as a
// template name ("Fire") or an object path ("/Pool/Bullet").
struct Prefab {
  Ref<GameObject> object;
  explicit operator bool() const { return static_cast<bool>(object); }
  GameObject* get() const { return object.get(); }
};

// A designer-bound call: `{ target: /GameManager#QuestManager, call: NextQuest, arg: 2 }`.
// A target without "#Type" calls the object's own operations (SetActive).
struct Binding {
  Ref<Component> target;
  Ref<GameObject> targetObject;  // when the call is an object operation
  std::string call;
  YAML::Node arg;
  std::function<void()> invoke;
  std::function<BoundCall(const RefMap&)> remapCall;  // for copies of the subtree it lives in
};


template <class T, class = void>
struct FieldTraits;  // no traits: the type cannot be a designer field

template <class T>
concept HasFieldTraits = requires { FieldTraits<T>::name(); };

template <class T>
concept Record = requires { T::kRecordName; };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { enumNames(E{}); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Short text of a value for messages.
std::string describe(const YAML::Node& node);
std::string describe(const YamlValue& value);

// The entries of a list, in order.
inline const YAML::Node& entriesOf(const YAML::Node& list) { return list; }
inline YamlValue::Children entriesOf(const YamlValue& list) { return list.children(); }

// Reads a V from `n` by its traits, through `n`'s yaml-cpp tree when they read trees only.
template <class V, class Value>
void readAs(const Value& n, LoadContext& ctx, V& v) {
  if constexpr (requires { FieldTraits<V>::read(n, ctx, v); })
    FieldTraits<V>::read(n, ctx, v);
  else
    FieldTraits<V>::read(n.toNode(), ctx, v);
}

// Reads a list's entries into out[0], out[1]..., each under its index in the field path, so a
// mistake names the entry ("Prices[2]").
template <class V, class Value>
void readEntries(const Value& list, LoadContext& ctx, V* out) {
  const std::string base = ctx.fieldPath;
  size_t i = 0;
  for (const auto& entry : entriesOf(list)) {
    ctx.fieldPath = base + "[" + std::to_string(i) + "]";
    readAs(entry, ctx, out[i++]);
  }
  ctx.fieldPath = base;
}

// " (did you mean 'enemyDead'?)" for the names of `choices` nearest to `wanted` by edit
// distance, or "" when none is near enough to be a likely slip.
std::string closestOf(std::string_view wanted, const std::vector<std::string>& choices);
// A class's own name without its namespaces: "Slider" for sniper::ui::Slider.
std::string classLabel(const std::type_info& type);
// The name a component class is registered under, else its class label.
std::string componentTypeName(const std::type_info& type);

template <>
struct FieldTraits<bool> {
  static std::string name() { return "bool"; }
  static void read(const YAML::Node& n, LoadContext& ctx, bool& v);
  static void read(const YamlValue& n, LoadContext& ctx, bool& v);
  static YAML::Node write(bool v) { return YAML::Node(v); }
};
template <>
struct FieldTraits<std::string> {
  static std::string name() { return "string"; }
  static void read(const YAML::Node& n, LoadContext& ctx, std::string& v);
  static void read(const YamlValue& n, LoadContext& ctx, std::string& v);
  static YAML::Node write(const std::string& v) { return YAML::Node(v); }
};

long long readInteger(const YAML::Node& n, LoadContext& ctx, long long min, long long max);
long long readInteger(const YamlValue& n, LoadContext& ctx, long long min, long long max);
double readNumber(const YAML::Node& n, LoadContext& ctx);
double readNumber(const YamlValue& n, LoadContext& ctx);
// A number that must fit a float: 1e39 is out of range, not infinity.
float readFloat(const YAML::Node& n, LoadContext& ctx);
float readFloat(const YamlValue& n, LoadContext& ctx);

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
  static std::string name() { return "int"; }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, T& v) {
    // The widest unsigned fields reach beyond what the reader's whole numbers hold.
    constexpr long long max = std::in_range<long long>(std::numeric_limits<T>::max())
                                  ? static_cast<long long>(std::numeric_limits<T>::max())
                                  : std::numeric_limits<long long>::max();
    v = static_cast<T>(readInteger(n, ctx, std::numeric_limits<T>::min(), max));
  }
  static YAML::Node write(T v) { return YAML::Node(static_cast<long long>(v)); }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  static std::string name() { return "float"; }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, T& v) {
    if constexpr (std::is_same_v<T, float>)
      v = readFloat(n, ctx);
    else
      v = static_cast<T>(readNumber(n, ctx));
  }
  static YAML::Node write(T v) { return YAML::Node(static_cast<double>(v)); }
};

template <class E>
EnumInfo enumInfo() {
  EnumInfo info;
  if constexpr (requires { enumTypeName(E{}); }) info.name = std::string(enumTypeName(E{}));
  else info.name = classLabel(typeid(E));
  for (const auto& [code, label] : enumNames(E{})) info.members.emplace_back(code, std::string(label));
  return info;
}

// Reads a member's name, or the number of one of the members.
int readEnumCode(const YAML::Node& n, LoadContext& ctx, const EnumInfo& info);
int readEnumCode(const YamlValue& n, LoadContext& ctx, const EnumInfo& info);

template <class E>
  requires std::is_enum_v<E>
struct FieldTraits<E> {
  static std::string name() {
    if constexpr (NamedEnum<E>) {
      const EnumInfo info = enumInfo<E>();
      return info.name + " (" + info.choices() + ")";
    } else {
      return "enum";
    }
  }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, E& v) {
    if constexpr (NamedEnum<E>)
      v = static_cast<E>(readEnumCode(n, ctx, enumInfo<E>()));
    else
      v = static_cast<E>(readInteger(n, ctx, INT32_MIN, INT32_MAX));
  }
  static YAML::Node write(E v) {
    if constexpr (NamedEnum<E>) {
      for (const auto& [code, label] : enumNames(E{}))
        if (static_cast<int>(v) == code) return YAML::Node(std::string(label));
    }
    return YAML::Node(static_cast<int>(v));
  }
};

template <>
struct FieldTraits<Vec3> {
  static std::string name() { return "vector3"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Vec3& v);
  static void read(const YamlValue& n, LoadContext& ctx, Vec3& v);
  static YAML::Node write(Vec3 v);
};
template <>
struct FieldTraits<Vec2> {
  static std::string name() { return "vector2"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Vec2& v);
  static void read(const YamlValue& n, LoadContext& ctx, Vec2& v);
  static YAML::Node write(Vec2 v);
};

// "/A/B" or "/A/B#Type"; the type part is split off.
struct ParsedRef {
  std::string path;
  std::string type;
};
ParsedRef parseRef(const YAML::Node& n, LoadContext& ctx);
ParsedRef parseRef(const YamlValue& n, LoadContext& ctx);
// What is wrong with an object path ("/A//B", "/A/", "/A/B[1x]"), or "" when nothing is.
std::string pathMistake(std::string_view path);
// The component named by a reference: the "#Type" one, else the first of `wanted` (a
// dynamic_cast test). Fails at `at` with a clear message when there is none.
Component& resolveComponent(GameObject& obj, const ParsedRef& ref, const YAML::Mark& at,
                            LoadContext& ctx, bool (*wanted)(Component&),
                            std::string_view wantedName);
std::string pathOf(const GameObject* obj);
// Prepares a call of operation `call` on the "#Type" component of `obj`, or of the object's own
// SetActive when the reference names no type. Arguments are checked now; mistakes throw
// LoadError. `boundComponent` receives the component called, when there is one.
BoundCall prepareCall(GameObject& obj, const ParsedRef& ref, const std::string& call,
                      const YAML::Node& args, LoadContext& ctx, const YAML::Node& at,
                      Ref<Component>* boundComponent = nullptr);
// prepareCall's ready call alone.
std::function<void()> bindCall(GameObject& obj, const ParsedRef& ref, const std::string& call,
                               const YAML::Node& args, LoadContext& ctx, const YAML::Node& at,
                               Ref<Component>* boundComponent = nullptr);
std::string pathOf(const Component* c);

template <>
struct FieldTraits<Ref<GameObject>> {
  static std::string name() { return "object"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Ref<GameObject>& v);
  static void read(const YamlValue& n, LoadContext& ctx, Ref<GameObject>& v);
  static YAML::Node write(const Ref<GameObject>& v);
  static void remap(Ref<GameObject>& v, const RefMap& m);
};

// Whether `c` is a T (any component is a Component; the cast would be a no-op there).
template <class T>
bool isA(Component& c) {
  if constexpr (std::is_same_v<T, Component>)
    return true;
  else
    return dynamic_cast<T*>(&c) != nullptr;
}

template <class T>
  requires std::is_base_of_v<Component, T>
struct FieldTraits<Ref<T>> {
  static std::string name() {
    if constexpr (std::is_same_v<T, Component>) return "component";
    else return classLabel(typeid(T));
  }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, Ref<T>& v) {
    if (n.IsNull()) {
      v = nullptr;
      return;
    }
    const ParsedRef ref = parseRef(n, ctx);
    GameObject& obj = ctx.resolveObject(ref.path, markOf(n));
    Component& c = resolveComponent(
        obj, ref, markOf(n), ctx, [](Component& x) { return isA<T>(x); }, componentTypeName(typeid(T)));
    v = refTo(static_cast<T&>(c));
  }
  static YAML::Node write(const Ref<T>& v) {
    return v ? YAML::Node(pathOf(static_cast<const Component*>(v.get()))) : YAML::Node();
  }
  static void remap(Ref<T>& v, const RefMap& m) {
    if (auto it = m.components.find(v.raw()); it != m.components.end())
      v = refTo(static_cast<T&>(*it->second));
  }
};

template <class A>
  requires std::is_base_of_v<Asset, A>
struct FieldTraits<std::shared_ptr<A>> {
  static std::string name() {
    if constexpr (std::is_same_v<A, Asset>) return "asset";
    else return classLabel(typeid(A));
  }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, std::shared_ptr<A>& v) {
    if (n.IsNull()) {
      v = nullptr;
      return;
    }
    std::string assetName;
    FieldTraits<std::string>::read(n, ctx, assetName);
    auto asset = std::dynamic_pointer_cast<A>(ctx.resolveAsset(assetName, markOf(n)));
    if (!asset) ctx.fail(n, "asset '" + assetName + "' is of the wrong kind for this field");
    v = std::move(asset);
  }
  static YAML::Node write(const std::shared_ptr<A>& v) {
    return v ? YAML::Node(v->name()) : YAML::Node();
  }
};

template <>
struct FieldTraits<Prefab> {
  static std::string name() { return "template"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Prefab& v);
  static YAML::Node write(const Prefab& v);
  static void remap(Prefab& v, const RefMap& m) { FieldTraits<Ref<GameObject>>::remap(v.object, m); }
};

template <>
struct FieldTraits<Binding> {
  static std::string name() { return "binding"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Binding& v);
  static YAML::Node write(const Binding& v);
  static void remap(Binding& v, const RefMap& m);
};

template <class T>
void remapValue(T& v, const RefMap& m) {
  if constexpr (requires { FieldTraits<T>::remap(v, m); }) FieldTraits<T>::remap(v, m);
}

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string name() { return "list of " + FieldTraits<T>::name(); }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, std::vector<T>& v) {
    if (n.IsNull()) {
      v.clear();
      return;
    }
    if (!n.IsSequence()) ctx.fail(n, "expected a list, found " + describe(n));
    std::vector<T> out(n.size());
    readEntries(n, ctx, out.data());
    v = std::move(out);
  }
  static YAML::Node write(const std::vector<T>& v) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (const T& e : v) out.push_back(FieldTraits<T>::write(e));
    return out;
  }
  static void remap(std::vector<T>& v, const RefMap& m) {
    for (T& e : v) remapValue(e, m);
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static std::string name() { return "list of " + std::to_string(N) + " " + FieldTraits<T>::name(); }
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, std::array<T, N>& v) {
    if (!n.IsSequence() || n.size() > N)
      ctx.fail(n, "expected a list of at most " + std::to_string(N) + " values, found " + describe(n));
    readEntries(n, ctx, v.data());
  }
  static YAML::Node write(const std::array<T, N>& v) {
    YAML::Node out(YAML::NodeType::Sequence);
    for (const T& e : v) out.push_back(FieldTraits<T>::write(e));
    return out;
  }
  static void remap(std::array<T, N>& v, const RefMap& m) {
    for (T& e : v) remapValue(e, m);
  }
};

}  // namespace sniper::engine
