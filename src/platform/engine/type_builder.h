#pragma once
// The type builder: a component type's or a record's bind() declares its fields, their rules
// and its operations, each member named once, and SNIPER_REGISTER_COMPONENT puts the type in
// the table (type_table.h). See registry.h for an example.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component_list.h"
#include "platform/engine/field_traits.h"
#include "platform/engine/type_table.h"

namespace sniper::engine {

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

void readRecord(const RecordInfo& info, void* owner, const YamlValue& n, LoadContext& ctx);
void readRecord(const RecordInfo& info, void* owner, const YAML::Node& n, LoadContext& ctx);
// Reads field `f` of `owner` from `value`; while `ctx` lists mistakes, checks its least number too.
void readField(const FieldInfo& f, void* owner, const YamlValue& value, LoadContext& ctx);
// While `ctx` lists mistakes, checks the rules `info` declares on `owner`, read from `at`.
void checkRules(const RecordInfo& info, const void* owner, const YAML::Mark& at, LoadContext& ctx);
// The fields of `info` that `ctx` may set, for "did you mean": a scene file sets designer fields only.
std::vector<std::string> settableFieldNames(const RecordInfo& info, const LoadContext& ctx);
// Fails at `key` when `f` is run-time state and `ctx` reads a scene file.
void rejectStateField(const FieldInfo& f, const std::string& owner, const YAML::Mark& key, LoadContext& ctx);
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
    f.readValue = [member](void* o, const YamlValue& n, LoadContext& ctx) {
      readAs(n, ctx, static_cast<Owner*>(o)->*member);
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
    i.indexFields();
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
  template <class Value>
  static void read(const Value& n, LoadContext& ctx, R& v) {
    readRecord(recordInfo<R>(), &v, n, ctx);
  }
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
    if (auto it = m.components.find(keep.raw()); it != m.components.end()) to = it->second;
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
  info->clone = [](const Component& c) -> std::unique_ptr<Component> {
    return makeComponent<T>(static_cast<const T&>(c));
  };
  info->calls = &frameCallsOf<T>;
  info->kind = &componentKind(info.get(), frameCallsOf<T>);
  TypeBuilder<T> b(*info);
  T::bind(b);
  info->indexFields();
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
