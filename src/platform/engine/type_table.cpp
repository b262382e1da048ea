/*
 * Answers lookups in the type table, from a type's name or class to its TypeInfo and on to its
 * fields and operations. Registry::add fills two maps: byName_ owns the TypeInfo objects, and
 * byType_ points into them. Field lookup needs indexFields to have run after the last field was
 * declared; until then field() finds nothing.
 */
#include "platform/engine/type_table.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace sniper::engine {

// Goes straight to readValue, so the least number is not checked here; readField does that.
void FieldInfo::read(void* owner, const YAML::Node& n, LoadContext& ctx) const {
  std::optional<YamlDocument> doc;
  try {
    doc = YamlDocument::fromNode(n);
  } catch (const YAML::Exception& e) {
    ctx.fail(e.mark, e.msg);
  }
  readValue(owner, doc->root(), ctx);
}

const FieldInfo* RecordInfo::field(std::string_view n) const {
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), n,
                                   [](const auto& entry, std::string_view name) { return entry.first < name; });
  return it != byName_.end() && it->first == n ? &fields[it->second] : nullptr;
}

// Stores positions rather than pointers, so the index still holds when the record is copied or
// moved. Fields price, count become (count, 1), (price, 0), and field("price") returns fields[0].
// Of two equal names, the one declared first sorts first and is found.
void RecordInfo::indexFields() {
  byName_.clear();
  for (size_t i = 0; i < fields.size(); ++i) byName_.emplace_back(fields[i].name, i);
  std::sort(byName_.begin(), byName_.end());
}

std::vector<std::string> RecordInfo::fieldNames() const {
  std::vector<std::string> out;
  for (const FieldInfo& f : fields) out.push_back(f.name);
  return out;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

std::vector<std::string> TypeInfo::opNames() const {
  std::vector<std::string> out;
  for (const OpInfo& o : ops) out.push_back(o.name);
  return out;
}

std::string EnumInfo::choices() const {
  std::string out;
  for (const auto& [code, label] : members) out += (out.empty() ? "" : ", ") + label;
  return out;
}

// Built on the first call, so static initializers in other source files can register types
// whatever order they run in.
Registry& Registry::global() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, info] : byName_) out.push_back(name);
  return out;
}

void Registry::add(std::type_index type, std::unique_ptr<TypeInfo> info) {
  if (byName_.count(info->name)) throw std::logic_error("component type '" + info->name + "' is registered twice");
  // The plain pointer is taken before the next line moves ownership into byName_, which leaves
  // info null.
  byType_[type] = info.get();
  byName_[info->name] = std::move(info);
}

}  // namespace sniper::engine
