#pragma once
// The registry: every component type's name, its designer fields in declaration order and the
// operations a button or a script may call. Scene loading, button bindings and the script runner
// go through it alone.
//
// Registration sits beside each class, in its .cpp, each member named once:
//
//   void QuestManager::bind(TypeBuilder<QuestManager>& t) {
//     using Self = QuestManager;
//     t.field(SNIPER_M(Player))        // designer-set: scene files and scripts may set it
//      .state(SNIPER_M(TimeLeft))      // run-time state: scripts read and set it, scenes may not
//      .op(SNIPER_M(NextQuest));
//   }
//   SNIPER_REGISTER_COMPONENT(QuestManager)
//
// SNIPER_M_(x) names a member `x_` under the field name "x" (the platform's own style).
// Records (plain structs inside fields) have `static constexpr const char* kRecordName` and
// `static void bind(RecordBuilder<R>&)`; enums are declared with SNIPER_ENUM (named_enum.h),
// which gives them their names. Field types understood:
// bool, integers, floats, strings, enums, Vec2/Vec3, Ref<GameObject>, Ref<SomeComponent>,
// shared_ptr<SomeAsset>, Prefab, Binding, records, and std::vector / std::array of these.
#include <yaml-cpp/yaml.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/load_context.h"

namespace sniper::engine {

// Originals to copies, used to point references inside a copied subtree into the copy.
struct RefMap {
  std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> objects;
  std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

// Who may set a field: designer-set fields come from scene files and scripts alike; run-time
// state is the component's own bookkeeping, which scripts may read and set but a scene may not.
enum class FieldUsage { Designer, State };

// An enumeration's name and its members' codes and names, in declaration order.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<int, std::string>> members;
  std::string choices() const;  // "Any, Innocent, Gangster"
};

struct RecordInfo;

struct FieldInfo {
  std::string name;
  std::string typeName;  // for documentation and messages: "int", "list of LevelInfo"
  FieldUsage usage = FieldUsage::Designer;
  const RecordInfo* record = nullptr;  // the record a record (or list of records) field holds
  std::vector<EnumInfo> enums;         // the enumeration an enum (or list of enums) field holds
  // The least number a designer may give (a price): every number of the field, or of its list,
  // is at least this. `sniper check` checks it; the component deals with it at run time.
  std::optional<double> least;
  std::function<std::vector<double>(const void* owner)> numbers;  // the field's numbers, for `least`
  std::function<void(void* owner, const YAML::Node&, LoadContext&)> read;
  std::function<YAML::Node(const void* owner)> write;
  std::function<void(void* owner, const RefMap&)> remap;
};

// A prepared call, and how a copy of the subtree it lives in makes the same call.
struct BoundCall {
  std::function<void()> invoke;
  // The call aimed into the copy: a target or an object argument inside the copied subtree
  // becomes its copy; anything outside stays.
  std::function<BoundCall(const RefMap&)> remap;
};

struct OpInfo {
  std::string name;
  std::vector<std::string> argTypes;
  // Decodes `args` now (so mistakes show at load time) and returns the ready call. Mistakes
  // point at `args`, or at `at` (the call's own text) when no argument is given.
  std::function<BoundCall(Component& target, const YAML::Node& args, LoadContext&, const YAML::Node& at)>
      bind;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  // The fields of a freshly made value, written as a scene would give them.
  std::function<YAML::Node()> defaults;
  // Rules across fields (lists that must match in length), each telling what is wrong with a
  // value, or "". `sniper check` checks them; the component deals with them at run time.
  std::vector<std::function<std::string(const void* owner)>> rules;
  const FieldInfo* field(std::string_view n) const;
  std::vector<std::string> fieldNames() const;
};

struct TypeInfo : RecordInfo {
  std::vector<OpInfo> ops;
  std::function<std::shared_ptr<Component>()> create;
  std::function<std::shared_ptr<Component>(const Component&)> clone;
  uint8_t callbacks = 0;
  const OpInfo* op(std::string_view n) const;
  std::vector<std::string> opNames() const;
};

// The process-wide table of types. It is immutable once static registration is over, so
// sharing it between runtimes shares no state.
class Registry {
 public:
  static Registry& global();
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> types() const;  // by name
  std::vector<std::string> names() const;      // by name
  // Adds a type. Throws std::logic_error when the name is taken: two types under one name
  // would leave the scene loader guessing (and the first type's entry dangling).
  void add(std::type_index type, std::unique_ptr<TypeInfo> info);

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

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


// ---- field traits ------------------------------------------------------------------------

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

std::string describe(const YAML::Node& node);  // short text of a value for messages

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
  static YAML::Node write(bool v) { return YAML::Node(v); }
};
template <>
struct FieldTraits<std::string> {
  static std::string name() { return "string"; }
  static void read(const YAML::Node& n, LoadContext& ctx, std::string& v);
  static YAML::Node write(const std::string& v) { return YAML::Node(v); }
};

long long readInteger(const YAML::Node& n, LoadContext& ctx, long long min, long long max);
double readNumber(const YAML::Node& n, LoadContext& ctx);
// A number that must fit a float: 1e39 is out of range, not infinity.
float readFloat(const YAML::Node& n, LoadContext& ctx);

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldTraits<T> {
  static std::string name() { return "int"; }
  static void read(const YAML::Node& n, LoadContext& ctx, T& v) {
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
  static void read(const YAML::Node& n, LoadContext& ctx, T& v) {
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
  static void read(const YAML::Node& n, LoadContext& ctx, E& v) {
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
  static YAML::Node write(Vec3 v);
};
template <>
struct FieldTraits<Vec2> {
  static std::string name() { return "vector2"; }
  static void read(const YAML::Node& n, LoadContext& ctx, Vec2& v);
  static YAML::Node write(Vec2 v);
};

// "/A/B" or "/A/B#Type"; the type part is split off.
struct ParsedRef {
  std::string path;
  std::string type;
};
ParsedRef parseRef(const YAML::Node& n, LoadContext& ctx);
// What is wrong with an object path ("/A//B", "/A/", "/A/B[1x]"), or "" when nothing is.
std::string pathMistake(std::string_view path);
// The component named by a reference: the "#Type" one, else the first of `wanted` (a
// dynamic_cast test). Fails with a clear message when there is none.
Component& resolveComponent(GameObject& obj, const ParsedRef& ref, const YAML::Node& n,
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
  static void read(const YAML::Node& n, LoadContext& ctx, Ref<T>& v) {
    if (n.IsNull()) {
      v = nullptr;
      return;
    }
    const ParsedRef ref = parseRef(n, ctx);
    GameObject& obj = ctx.resolveObject(ref.path, n);
    Component& c = resolveComponent(
        obj, ref, n, ctx, [](Component& x) { return isA<T>(x); }, componentTypeName(typeid(T)));
    v = Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
  }
  static YAML::Node write(const Ref<T>& v) {
    return v ? YAML::Node(pathOf(static_cast<const Component*>(v.get()))) : YAML::Node();
  }
  static void remap(Ref<T>& v, const RefMap& m) {
    if (auto it = m.components.find(v.raw()); it != m.components.end())
      v = Ref<T>(std::static_pointer_cast<T>(it->second));
  }
};

template <class A>
  requires std::is_base_of_v<Asset, A>
struct FieldTraits<std::shared_ptr<A>> {
  static std::string name() {
    if constexpr (std::is_same_v<A, Asset>) return "asset";
    else return classLabel(typeid(A));
  }
  static void read(const YAML::Node& n, LoadContext& ctx, std::shared_ptr<A>& v) {
    if (n.IsNull()) {
      v = nullptr;
      return;
    }
    std::string assetName;
    FieldTraits<std::string>::read(n, ctx, assetName);
    auto asset = std::dynamic_pointer_cast<A>(ctx.resolveAsset(assetName, n));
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
  static void read(const YAML::Node& n, LoadContext& ctx, std::vector<T>& v) {
    if (n.IsNull()) {
      v.clear();
      return;
    }
    if (!n.IsSequence()) ctx.fail(n, "expected a list, found " + describe(n));
    std::vector<T> out(n.size());
    const std::string base = ctx.fieldPath;
    for (size_t i = 0; i < n.size(); ++i) {
      ctx.fieldPath = base + "[" + std::to_string(i) + "]";
      FieldTraits<T>::read(n[i], ctx, out[i]);
    }
    ctx.fieldPath = base;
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
  static void read(const YAML::Node& n, LoadContext& ctx, std::array<T, N>& v) {
    if (!n.IsSequence() || n.size() > N)
      ctx.fail(n, "expected a list of at most " + std::to_string(N) + " values, found " + describe(n));
    const std::string base = ctx.fieldPath;
    for (size_t i = 0; i < n.size(); ++i) {
      ctx.fieldPath = base + "[" + std::to_string(i) + "]";
      FieldTraits<T>::read(n[i], ctx, v[i]);
    }
    ctx.fieldPath = base;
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

// ---- builders ----------------------------------------------------------------------------

template <class R>
const RecordInfo& recordInfo();

template <class T>
struct IsListOf : std::false_type {};
template <class T>
struct IsListOf<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T, size_t N>
struct IsListOf<std::array<T, N>> : std::true_type {
  using Element = T;
};

// Notes the record or enumeration a field's values are made of, for listings of the type.
template <class V>
void noteNested(FieldInfo& f) {
  if constexpr (IsListOf<V>::value)
    noteNested<typename IsListOf<V>::Element>(f);
  else if constexpr (Record<V>)
    f.record = &recordInfo<V>();
  else if constexpr (NamedEnum<V>)
    f.enums.push_back(enumInfo<V>());
}

void readRecord(const RecordInfo& info, void* owner, const YAML::Node& n, LoadContext& ctx);
// Reads field `f` of `owner` from `value`; while `ctx` lists mistakes, checks its least number too.
void readField(const FieldInfo& f, void* owner, const YAML::Node& value, LoadContext& ctx);
// While `ctx` lists mistakes, checks the rules `info` declares on `owner`, read from `at`.
void checkRules(const RecordInfo& info, const void* owner, const YAML::Node& at, LoadContext& ctx);
// The fields of `info` that `ctx` may set, for "did you mean": a scene file sets designer fields only.
std::vector<std::string> settableFieldNames(const RecordInfo& info, const LoadContext& ctx);
// Fails at `key` when `f` is run-time state and `ctx` reads a scene file.
void rejectStateField(const FieldInfo& f, const std::string& owner, const YAML::Node& key, LoadContext& ctx);
YAML::Node writeRecord(const RecordInfo& info, const void* owner);
void remapRecord(const RecordInfo& info, void* owner, const RefMap& m);

// The numbers a field's value holds (a number, a count, or a list of them), for its least value.
template <class V>
void collectNumbers(const V& v, std::vector<double>& out) {
  if constexpr (IsListOf<V>::value) {
    for (const auto& e : v) collectNumbers(e, out);
  } else if constexpr (std::is_convertible_v<const V&, double>) {
    out.push_back(static_cast<double>(v));
  }
}

template <class Owner>
class FieldListBuilder {
 public:
  explicit FieldListBuilder(RecordInfo& info) : info_(info) {}

  template <class V>
  FieldListBuilder& field(std::string name, V Owner::*member) {
    add(std::move(name), member, FieldUsage::Designer);
    return *this;
  }
  // Run-time state: readable and settable by scripts, refused in a scene file.
  template <class V>
  FieldListBuilder& state(std::string name, V Owner::*member) {
    add(std::move(name), member, FieldUsage::State);
    return *this;
  }
  // The field declared last holds no number below `least` (a price, a reward).
  FieldListBuilder& atLeast(double least) {
    info_.fields.back().least = least;
    return *this;
  }
  // A rule across fields: `check` tells what is wrong with a value, or "".
  FieldListBuilder& rule(std::function<std::string(const Owner&)> check) {
    info_.rules.push_back([check = std::move(check)](const void* o) { return check(*static_cast<const Owner*>(o)); });
    return *this;
  }

 protected:
  template <class V>
  void add(std::string name, V Owner::*member, FieldUsage usage) {
    static_assert(HasFieldTraits<V>, "this type cannot be a designer field");
    FieldInfo f;
    f.name = std::move(name);
    f.usage = usage;
    f.typeName = FieldTraits<V>::name();
    f.read = [member](void* o, const YAML::Node& n, LoadContext& ctx) {
      FieldTraits<V>::read(n, ctx, static_cast<Owner*>(o)->*member);
    };
    f.write = [member](const void* o) { return FieldTraits<V>::write(static_cast<const Owner*>(o)->*member); };
    f.remap = [member](void* o, const RefMap& m) { remapValue(static_cast<Owner*>(o)->*member, m); };
    f.numbers = [member](const void* o) {
      std::vector<double> out;
      collectNumbers(static_cast<const Owner*>(o)->*member, out);
      return out;
    };
    noteNested<V>(f);
    info_.fields.push_back(std::move(f));
  }

  RecordInfo& info_;
};

template <class R>
using RecordBuilder = FieldListBuilder<R>;

template <class R>
const RecordInfo& recordInfo() {
  static const RecordInfo info = [] {
    RecordInfo i;
    i.name = R::kRecordName;
    RecordBuilder<R> b(i);
    R::bind(b);
    i.defaults = [] {
      const R fresh{};
      return writeRecord(recordInfo<R>(), &fresh);
    };
    return i;
  }();
  return info;
}

template <class R>
  requires Record<R>
struct FieldTraits<R> {
  static std::string name() { return R::kRecordName; }
  static void read(const YAML::Node& n, LoadContext& ctx, R& v) { readRecord(recordInfo<R>(), &v, n, ctx); }
  static YAML::Node write(const R& v) { return writeRecord(recordInfo<R>(), &v); }
  static void remap(R& v, const RefMap& m) { remapRecord(recordInfo<R>(), &v, m); }
};

// A call of `method` on `target` (a T) with `args`; it does nothing once the target is gone.
template <class T, class Method, class... Args>
BoundCall callOn(Component& target, Method method, Args... args) {
  const Ref<Component> keep = refTo<Component>(target);
  auto* self = static_cast<T*>(&target);
  BoundCall call;
  call.invoke = [keep, self, method, args...] {
    if (keep) (self->*method)(args...);
  };
  call.remap = [keep, method, args...](const RefMap& m) -> BoundCall {
    Component* to = keep.get();
    if (auto it = m.components.find(keep.raw()); it != m.components.end()) to = it->second.get();
    if (!to) return {[] {}, nullptr};
    return [&](auto... copied) {
      (remapValue(copied, m), ...);
      return callOn<T>(*to, method, copied...);
    }(args...);
  };
  return call;
}

template <class T>
class TypeBuilder : public FieldListBuilder<T> {
 public:
  explicit TypeBuilder(TypeInfo& info) : FieldListBuilder<T>(info), type_(info) {}

  template <class V>
  TypeBuilder& field(std::string name, V T::*member) {
    FieldListBuilder<T>::field(std::move(name), member);
    return *this;
  }
  template <class V>
  TypeBuilder& state(std::string name, V T::*member) {
    FieldListBuilder<T>::state(std::move(name), member);
    return *this;
  }
  TypeBuilder& atLeast(double least) {
    FieldListBuilder<T>::atLeast(least);
    return *this;
  }
  TypeBuilder& rule(std::function<std::string(const T&)> check) {
    FieldListBuilder<T>::rule(std::move(check));
    return *this;
  }

  // An operation without arguments. A result (a check's answer) is dropped for a button.
  template <class C, class R>
    requires std::is_base_of_v<C, T>
  TypeBuilder& op(std::string name, R (C::*method)()) {
    OpInfo o;
    o.name = std::move(name);
    o.bind = [method, opName = o.name](Component& target, const YAML::Node& args, LoadContext& ctx,
                                        const YAML::Node&) -> BoundCall {
      if (args.IsDefined() && !args.IsNull() && !(args.IsSequence() && args.size() == 0))
        ctx.fail(args, "operation " + opName + " takes no argument");
      return callOn<T>(target, method);
    };
    type_.ops.push_back(std::move(o));
    return *this;
  }

  // An operation with one argument of a field type, checked when the call is bound.
  template <class C, class Arg>
    requires std::is_base_of_v<C, T>
  TypeBuilder& op(std::string name, void (C::*method)(Arg)) {
    using A = std::decay_t<Arg>;
    OpInfo o;
    o.name = std::move(name);
    o.argTypes.push_back(FieldTraits<A>::name());
    o.bind = [method, opName = o.name](Component& target, const YAML::Node& args, LoadContext& ctx,
                                        const YAML::Node& at) -> BoundCall {
      const bool list = args.IsSequence();
      const YAML::Node value = list && args.size() == 1 ? args[0] : args;
      if (!value.IsDefined() || value.IsNull() || (list && args.size() != 1))
        ctx.fail(args.Mark().line >= 0 ? args : at,
                 "operation " + opName + " takes one argument (" + FieldTraits<A>::name() + ")");
      A a{};
      FieldTraits<A>::read(value, ctx, a);
      return callOn<T>(target, method, a);
    };
    type_.ops.push_back(std::move(o));
    return *this;
  }

  // An operation with two arguments of field types, given as `args: [a, b]`.
  template <class C, class Arg1, class Arg2>
    requires std::is_base_of_v<C, T>
  TypeBuilder& op(std::string name, void (C::*method)(Arg1, Arg2)) {
    using A1 = std::decay_t<Arg1>;
    using A2 = std::decay_t<Arg2>;
    OpInfo o;
    o.name = std::move(name);
    o.argTypes = {FieldTraits<A1>::name(), FieldTraits<A2>::name()};
    o.bind = [method, opName = o.name](Component& target, const YAML::Node& args, LoadContext& ctx,
                                        const YAML::Node& at) -> BoundCall {
      if (!args.IsSequence() || args.size() != 2)
        ctx.fail(args.IsDefined() && args.Mark().line >= 0 ? args : at,
                 "operation " + opName + " takes two arguments (" + FieldTraits<A1>::name() + ", " +
                     FieldTraits<A2>::name() + ")");
      A1 a1{};
      A2 a2{};
      FieldTraits<A1>::read(args[0], ctx, a1);
      FieldTraits<A2>::read(args[1], ctx, a2);
      return callOn<T>(target, method, a1, a2);
    };
    type_.ops.push_back(std::move(o));
    return *this;
  }

 private:
  TypeInfo& type_;
};

template <class T>
bool registerComponent(std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->create = [] { return makeComponent<T>(); };
  info->clone = [](const Component& c) -> std::shared_ptr<Component> {
    return makeComponent<T>(static_cast<const T&>(c));
  };
  info->callbacks = callbacksOf<T>();
  TypeBuilder<T> b(*info);
  T::bind(b);
  info->defaults = [fields = static_cast<const RecordInfo*>(info.get())] {
    const auto fresh = std::make_shared<T>();
    return writeRecord(*fields, static_cast<const T*>(fresh.get()));
  };
  Registry::global().add(std::type_index(typeid(T)), std::move(info));
  return true;
}

}  // namespace sniper::engine

// A member named once: its field or operation name is the member's own name.
#define SNIPER_M(member) #member, &Self::member
// A member `x_` under the name "x".
#define SNIPER_M_(member) #member, &Self::member##_

// Registers a component type under its class name (or an explicit name) with its bind().
#define SNIPER_REGISTER_COMPONENT(T) SNIPER_REGISTER_COMPONENT_AS(T, #T)
#define SNIPER_REGISTER_COMPONENT_AS(T, NAME) \
  SNIPER_REGISTER_COMPONENT_AT_(T, NAME, __LINE__)
#define SNIPER_REGISTER_COMPONENT_AT_(T, NAME, LINE) SNIPER_REGISTER_COMPONENT_LINE_(T, NAME, LINE)
#define SNIPER_REGISTER_COMPONENT_LINE_(T, NAME, LINE)                                  \
  namespace {                                                                           \
  [[maybe_unused]] const bool sniperRegistered##LINE = ::sniper::engine::registerComponent<T>(NAME); \
  }
