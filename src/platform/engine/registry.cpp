#include "platform/engine/registry.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/engine/runtime.h"

namespace sniper::engine {

// The result points into fields, so it is good only while that vector stays unchanged. An unknown
// name gives nullptr, which readRecord turns into an error with a suggestion.
const FieldInfo* RecordInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// Like RecordInfo::field, this returns a pointer into the vector, or nullptr for prepareCall to
// report.
const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// The local static is built on first use, so code that runs during static initialisation can call
// this whatever the order of the source files.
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

void Registry::add(std::type_index type, std::unique_ptr<TypeInfo> info) {
  // Checking before either map is written leaves both unchanged when a duplicate is refused.
  if (byName_.count(info->name)) throw std::logic_error("component type '" + info->name + "' is registered twice");
  // byName_ owns the info and byType_ only points to it. Moving the unique_ptr below leaves the
  // TypeInfo at the same address, so this pointer stays good.
  byType_[type] = info.get();
  byName_[info->name] = std::move(info);
}

std::string describe(const YAML::Node& node) {
  if (!node.IsDefined() || node.IsNull()) return "nothing";
  if (node.IsScalar()) return "'" + node.Scalar() + "'";
  if (node.IsSequence()) return "a list";
  return "a map";
}

// Only these four spellings count; yes, on and 1 are refused.
void FieldTraits<bool>::read(const YAML::Node& n, LoadContext& ctx, bool& v) {
  if (n.IsScalar()) {
    const std::string& s = n.Scalar();
    if (s == "true" || s == "True") {
      v = true;
      return;
    }
    if (s == "false" || s == "False") {
      v = false;
      return;
    }
  }
  ctx.fail(n, "expected true or false, found " + describe(n));
}

// Null reads as the empty string. Any scalar is taken as its own text, so an unquoted 007 stays
// "007".
void FieldTraits<std::string>::read(const YAML::Node& n, LoadContext& ctx, std::string& v) {
  if (n.IsNull()) {
    v.clear();
    return;
  }
  if (!n.IsScalar()) ctx.fail(n, "expected a string, found " + describe(n));
  v = n.Scalar();
}

long long readInteger(const YAML::Node& n, LoadContext& ctx, long long min, long long max) {
  long long value = 0;
  if (!n.IsScalar() || !YAML::convert<long long>::decode(n, value))
    ctx.fail(n, "expected a whole number, found " + describe(n));
  if (value < min || value > max)
    ctx.fail(n, "number " + n.Scalar() + " is out of range");
  return value;
}

double readNumber(const YAML::Node& n, LoadContext& ctx) {
  double value = 0;
  // YAML can spell infinity and not-a-number (.inf, .nan), and these decode without error, so they
  // need the isfinite test.
  if (!n.IsScalar() || !YAML::convert<double>::decode(n, value) || !std::isfinite(value))
    ctx.fail(n, "expected a number, found " + describe(n));
  return value;
}

void FieldTraits<Vec3>::read(const YAML::Node& n, LoadContext& ctx, Vec3& v) {
  if (!n.IsSequence() || n.size() != 3) ctx.fail(n, "expected [x, y, z], found " + describe(n));
  for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(readNumber(n[i], ctx));
}

YAML::Node FieldTraits<Vec3>::write(Vec3 v) {
  YAML::Node out(YAML::NodeType::Sequence);
  for (int i = 0; i < 3; ++i) out.push_back(static_cast<double>(v[i]));
  // Flow style puts the vector on one line, as [x, y, z].
  out.SetStyle(YAML::EmitterStyle::Flow);
  return out;
}

void FieldTraits<Vec2>::read(const YAML::Node& n, LoadContext& ctx, Vec2& v) {
  if (!n.IsSequence() || n.size() != 2) ctx.fail(n, "expected [x, y], found " + describe(n));
  for (int i = 0; i < 2; ++i) v[i] = static_cast<float>(readNumber(n[i], ctx));
}

YAML::Node FieldTraits<Vec2>::write(Vec2 v) {
  YAML::Node out(YAML::NodeType::Sequence);
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<double>(v[i]));
  out.SetStyle(YAML::EmitterStyle::Flow);
  return out;
}

ParsedRef parseRef(const YAML::Node& n, LoadContext& ctx) {
  if (!n.IsScalar() || n.Scalar().empty() || n.Scalar()[0] != '/')
    ctx.fail(n, "expected a path such as /Canvas/Panel, found " + describe(n));
  const std::string& s = n.Scalar();
  const size_t hash = s.find('#');
  if (hash == std::string::npos) return {s, ""};
  return {s.substr(0, hash), s.substr(hash + 1)};
}

Component& resolveComponent(GameObject& obj, const ParsedRef& ref, const YAML::Node& n,
                            LoadContext& ctx, bool (*wanted)(Component&),
                            std::string_view wantedName) {
  for (const auto& c : obj.components()) {
    if (c->destroyed()) continue;
    if (!ref.type.empty() && c->typeName() != ref.type) continue;
    if (wanted(*c)) return *c;
    if (!ref.type.empty())
      ctx.fail(n, "component " + ref.type + " on " + ref.path + " cannot be used for this field");
  }
  if (!ref.type.empty()) ctx.fail(n, "no component " + ref.type + " on " + ref.path);
  ctx.fail(n, "no suitable component (" + std::string(wantedName) + ") on " + ref.path);
}

std::string pathOf(const GameObject* obj) { return obj ? obj->path() : std::string(); }

// Gives the /Path#Type form, or an empty string for a null or destroyed component, which is not
// asked for its object.
std::string pathOf(const Component* c) {
  if (!c || c->destroyed()) return {};
  return c->gameObject().path() + "#" + std::string(c->typeName());
}

void FieldTraits<Ref<GameObject>>::read(const YAML::Node& n, LoadContext& ctx, Ref<GameObject>& v) {
  if (n.IsNull()) {
    v = nullptr;
    return;
  }
  const ParsedRef ref = parseRef(n, ctx);
  if (!ref.type.empty()) ctx.fail(n, "expected an object path without #Type");
  v = refTo(ctx.resolveObject(ref.path, n));
}

YAML::Node FieldTraits<Ref<GameObject>>::write(const Ref<GameObject>& v) {
  return v ? YAML::Node(v->path()) : YAML::Node();
}

// Looks up the target by address alone. A reference to something outside the map keeps its old
// target.
void FieldTraits<Ref<GameObject>>::remap(Ref<GameObject>& v, const RefMap& m) {
  if (auto it = m.objects.find(v.raw()); it != m.objects.end()) v = Ref<GameObject>(it->second);
}

// A leading slash decides the meaning: "/Yard/Crate" is an object path, "Crate" a template name.
void FieldTraits<Prefab>::read(const YAML::Node& n, LoadContext& ctx, Prefab& v) {
  if (n.IsNull()) {
    v.object = nullptr;
    return;
  }
  if (!n.IsScalar()) ctx.fail(n, "expected a template name or an object path, found " + describe(n));
  if (!n.Scalar().empty() && n.Scalar()[0] == '/')
    FieldTraits<Ref<GameObject>>::read(n, ctx, v.object);
  else
    v.object = refTo(ctx.resolveTemplate(n.Scalar(), n));
}

YAML::Node FieldTraits<Prefab>::write(const Prefab& v) {
  if (!v) return YAML::Node();
  return YAML::Node(v.object->parent() ? v.object->path() : v.object->name());
}

namespace {

// Builds the call together with the way to rebuild it for other targets. The captured Ref is weak,
// so the call does nothing once its target is destroyed. Remapping works on a copy and returns a
// fresh BoundCall, which leaves this one as it was and can itself be remapped.
BoundCall setActiveCall(const Ref<GameObject>& target, bool active) {
  return {[target, active] {
            if (target) target->setActive(active);
          },
          [target, active](const RefMap& m) {
            Ref<GameObject> to = target;
            remapValue(to, m);
            return setActiveCall(to, active);
          }};
}

BoundCall bindObjectOp(GameObject& obj, const std::string& call, const YAML::Node& arg, LoadContext& ctx,
                       const YAML::Node& at) {
  if (call != "SetActive") ctx.fail(at, "objects have no operation '" + call + "' (only SetActive)");
  const YAML::Node value = arg.IsSequence() && arg.size() == 1 ? arg[0] : arg;
  if (!value.IsDefined() || value.IsNull()) ctx.fail(at, "operation SetActive takes one argument (bool)");
  bool active = false;
  FieldTraits<bool>::read(value, ctx, active);
  return setActiveCall(refTo(obj), active);
}

}  // namespace

BoundCall prepareCall(GameObject& obj, const ParsedRef& ref, const std::string& call, const YAML::Node& args,
                      LoadContext& ctx, const YAML::Node& at, Ref<Component>* boundComponent) {
  if (ref.type.empty()) return bindObjectOp(obj, call, args, ctx, at);
  Component& c = resolveComponent(
      obj, ref, at, ctx, [](Component&) { return true; }, ref.type);
  const TypeInfo* type = c.typeInfo();
  const OpInfo* op = type ? type->op(call) : nullptr;
  if (!op) ctx.fail(at, ref.type + " has no operation '" + call + "'");
  if (boundComponent) *boundComponent = refTo(c);
  return op->bind(c, args, ctx, at);
}

// Keeps only the invoke half, so the result stays tied to the objects it was bound to and cannot
// be remapped.
std::function<void()> bindCall(GameObject& obj, const ParsedRef& ref, const std::string& call,
                               const YAML::Node& args, LoadContext& ctx, const YAML::Node& at,
                               Ref<Component>* boundComponent) {
  return prepareCall(obj, ref, call, args, ctx, at, boundComponent).invoke;
}

void FieldTraits<Binding>::read(const YAML::Node& n, LoadContext& ctx, Binding& v) {
  if (!n.IsMap()) ctx.fail(n, "expected { target: /Path#Type, call: Operation, arg: value }");
  ctx.rejectDuplicateKeys(n);
  for (const auto& kv : n) {
    const std::string key = kv.first.Scalar();
    if (key != "target" && key != "call" && key != "arg") ctx.fail(kv.first, "unknown key '" + key + "' in a call binding");
  }
  if (!n["target"] || !n["call"]) ctx.fail(n, "a call binding needs target and call");
  const ParsedRef ref = parseRef(n["target"], ctx);
  GameObject& obj = ctx.resolveObject(ref.path, n["target"]);
  FieldTraits<std::string>::read(n["call"], ctx, v.call);
  // One of the two references ends up set: prepareCall fills target when a component is named, and
  // targetObject is used for a bare object. Clearing target first keeps a value from an earlier
  // read from surviving.
  v.target = nullptr;
  v.targetObject = ref.type.empty() ? refTo(obj) : Ref<GameObject>();
  // A missing arg becomes a null node here, because n["arg"] would yield an undefined one.
  const YAML::Node arg = n["arg"] ? n["arg"] : YAML::Node();
  BoundCall call = prepareCall(obj, ref, v.call, arg, ctx, n, &v.target);  // the original keeps its lines
  v.invoke = std::move(call.invoke);
  v.remapCall = std::move(call.remap);
  // YAML nodes share their data when copied, so a clone keeps later changes to the document out of
  // the binding.
  v.arg = YAML::Clone(arg);
}

YAML::Node FieldTraits<Binding>::write(const Binding& v) {
  YAML::Node out(YAML::NodeType::Map);
  out["target"] = v.target ? pathOf(v.target.get()) : pathOf(v.targetObject.get());
  out["call"] = v.call;
  if (v.arg.IsDefined()) out["arg"] = v.arg;
  return out;
}

// Changing the two references is not enough, since invoke holds its own captured target; the call
// has to be rebuilt from the same map. A binding that was never read has no remapCall and stops
// after the references.
void FieldTraits<Binding>::remap(Binding& v, const RefMap& m) {
  remapValue(v.target, m);
  remapValue(v.targetObject, m);
  if (!v.remapCall) return;
  // The result is held in a local because remapCall is about to be replaced by part of its own
  // output.
  BoundCall call = v.remapCall(m);
  v.invoke = std::move(call.invoke);
  v.remapCall = std::move(call.remap);
}

// Refuses State fields only while designerFieldsOnly is set; with the flag off, the same reader
// may set them.
void rejectStateField(const FieldInfo& f, const std::string& owner, const YAML::Node& key, LoadContext& ctx) {
  if (ctx.designerFieldsOnly && f.usage == FieldUsage::State)
    ctx.fail(key, owner + "." + f.name + " is run-time state: a scene file may not set it");
}

void readRecord(const RecordInfo& info, void* owner, const YAML::Node& n, LoadContext& ctx) {
  if (n.IsNull()) return;
  if (!n.IsMap()) ctx.fail(n, "expected a record (" + info.name + "), found " + describe(n));
  ctx.rejectDuplicateKeys(n);
  const std::string base = ctx.fieldPath;
  for (const auto& kv : n) {
    const std::string key = kv.first.Scalar();
    const FieldInfo* f = info.field(key);
    if (!f) ctx.fail(kv.first, info.name + " has no field '" + key + "'");
    rejectStateField(*f, info.name, kv.first, ctx);
    ctx.fieldPath = base.empty() ? key : base + "." + key;
    f->read(owner, kv.second, ctx);
  }
  ctx.fieldPath = base;
}

// Writes every field whatever its usage, so the result can hold State fields that readRecord
// refuses under designerFieldsOnly.
YAML::Node writeRecord(const RecordInfo& info, const void* owner) {
  YAML::Node out(YAML::NodeType::Map);
  for (const FieldInfo& f : info.fields) out[f.name] = f.write(owner);
  return out;
}

void remapRecord(const RecordInfo& info, void* owner, const RefMap& m) {
  for (const FieldInfo& f : info.fields) f.remap(owner, m);
}

}  // namespace sniper::engine
