#pragma once
// The table of component types: each type's name, its fields (in declaration order, with how to
// read, write and remap each) and its operations, found by name or by class. Filled by the type
// builder (type_builder.h) at static registration; read by the scene loader, button bindings,
// the script runner and `sniper types`.
#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/load_context.h"

namespace sniper::engine {

class Component;
class GameObject;
struct FrameCalls;
struct ComponentKind;

// Originals to copies, used to point references inside a copied subtree into the copy.
struct RefMap {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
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
  std::function<void(void* owner, const YamlValue&, LoadContext&)> readValue;
  // readValue from a yaml-cpp tree (a script's value).
  void read(void* owner, const YAML::Node& n, LoadContext& ctx) const;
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
  // Indexes the fields by name for field(); called once every field is declared.
  void indexFields();

 private:
  std::vector<std::pair<std::string, size_t>> byName_;  // sorted by name
};

struct TypeInfo : RecordInfo {
  std::vector<OpInfo> ops;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  const FrameCalls* calls = nullptr;  // its per-frame calls (frameCallsOf)
  const ComponentKind* kind = nullptr;  // this type with those calls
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

}  // namespace sniper::engine
