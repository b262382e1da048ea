/*
 * Reads, checks, writes and remaps records without knowing their C++ types: the owner is a void
 * pointer, and the functions stored in its FieldInfo entries do the typed access. Both readRecord
 * overloads meet in the YamlValue one, which hands known keys to readField and ends with
 * checkRules, since rules may compare several fields. A field that is itself a record comes back
 * into readRecord through its FieldTraits.
 */
#include "platform/engine/type_builder.h"

#include <optional>
#include <sstream>

namespace sniper::engine {

void rejectStateField(const FieldInfo& f, const std::string& owner, const YAML::Mark& key, LoadContext& ctx) {
  if (ctx.designerFieldsOnly && f.usage == FieldUsage::State)
    ctx.fail(key, owner + "." + f.name + " is run-time state: a scene file may not set it");
}

// Leaves out state fields while designerFieldsOnly is set, so the suggestion for a misspelt key is
// not one that rejectStateField would refuse.
std::vector<std::string> settableFieldNames(const RecordInfo& info, const LoadContext& ctx) {
  std::vector<std::string> out;
  for (const FieldInfo& f : info.fields)
    if (!ctx.designerFieldsOnly || f.usage == FieldUsage::Designer) out.push_back(f.name);
  return out;
}

void readRecord(const RecordInfo& info, void* owner, const YAML::Node& n, LoadContext& ctx) {
  std::optional<YamlDocument> doc;
  try {
    doc = YamlDocument::fromNode(n);
  } catch (const YAML::Exception& e) {
    // This has to throw: doc is still empty here and is dereferenced below.
    ctx.fail(e.mark, e.msg);
  }
  readRecord(info, owner, doc->root(), ctx);
}

void readRecord(const RecordInfo& info, void* owner, const YamlValue& n, LoadContext& ctx) {
  // Null leaves the owner's values as they were and skips the rules too.
  if (n.IsNull()) return;
  if (!n.IsMap()) ctx.fail(n, "expected a record (" + info.name + "), found " + describe(n));
  ctx.rejectDuplicateKeys(n);
  const std::string base = ctx.fieldPath;
  for (const YamlValue::Pair kv : n.pairs()) {
    ctx.listOrThrow([&] {
      const std::string key = kv.first.Scalar();
      const FieldInfo* f = info.field(key);
      if (!f) ctx.fail(kv.first, info.name + " has no field " + inQuotes(key) + closestOf(key, settableFieldNames(info, ctx)));
      rejectStateField(*f, info.name, kv.first.Mark(), ctx);
      // With base "shop" and key "price" the path is "shop.price"; with an empty base it is
      // "price".
      ctx.fieldPath = base.empty() ? key : base + "." + key;
      readField(*f, owner, kv.second, ctx);
      ctx.fieldPath = base;
    });
  }
  checkRules(info, owner, n.Mark(), ctx);
}

namespace {

std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

void readField(const FieldInfo& f, void* owner, const YamlValue& value, LoadContext& ctx) {
  f.readValue(owner, value, ctx);
  if (!ctx.mistakes || !f.least) return;
  // Taken from the owner after the read, not from the text. With least 0, [5, -1] gives 5 and -1,
  // and entry [1] is reported at its own mark; a number equal to least passes.
  const std::vector<double> numbers = f.numbers(owner);
  for (size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] < *f.least) {
      const bool list = value.IsSequence();
      ctx.listOrThrow([&] {
        ctx.fail(list && i < value.size() ? value[i] : value,
                 (list ? "entry [" + std::to_string(i) + "] is " : std::string()) + numberText(numbers[i]) +
                     ", less than the least allowed (" + numberText(*f.least) + ")");
      });
    }
}

void checkRules(const RecordInfo& info, const void* owner, const YAML::Mark& at, LoadContext& ctx) {
  if (!ctx.mistakes) return;
  for (const auto& rule : info.rules)
    if (const std::string mistake = rule(owner); !mistake.empty()) ctx.listOrThrow([&] { ctx.fail(at, mistake); });
}

YAML::Node writeRecord(const RecordInfo& info, const void* owner) {
  YAML::Node out(YAML::NodeType::Map);
  for (const FieldInfo& f : info.fields) out[f.name] = f.write(owner);
  return out;
}

void remapRecord(const RecordInfo& info, void* owner, const RefMap& m) {
  for (const FieldInfo& f : info.fields) f.remap(owner, m);
}

}  // namespace sniper::engine
