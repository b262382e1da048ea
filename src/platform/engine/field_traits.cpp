/*
 * Turns YAML values into typed designer fields and back, and binds designer-written calls to live
 * objects. Most readers are written once as a template over the value type, and thin public
 * overloads forward to it for yaml-cpp nodes and for the scene loader's values, so both follow the
 * same rules. A reader checks the shape, decodes the text, then checks the range, and hands a
 * mistake to ctx.fail, which does not return. References go through parseRefFrom and pathMistake
 * before the context resolves the object and resolveComponent picks a component on it. Bindings
 * build on that through prepareCall, whose result carries both the ready call and a way to rebuild
 * it for a copied subtree.
 */
#include "platform/engine/field_traits.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/engine/component.h"

namespace sniper::engine {

namespace {

template <class Value>
std::string describeValue(const Value& node) {
  // A missing key and an explicit null read the same in messages. IsDefined is asked first because
  // the value may come from a lookup that found nothing.
  if (!node.IsDefined() || node.IsNull()) return "nothing";
  if (node.IsScalar()) return inQuotes(node.Scalar());
  if (node.IsSequence()) return "a list";
  return "a map";
}

}  // namespace

std::string describe(const YAML::Node& node) { return describeValue(node); }
std::string describe(const YamlValue& value) { return describeValue(value); }

namespace {

// Edit distance, case-insensitive: "enemydead" is one slip from "enemyDead", not nine.
size_t editDistance(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // `diagonal` keeps the previous pass's row[j - 1], which the inner loop has already
    // overwritten by the time it is needed for a match or a replacement.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string closestOf(std::string_view wanted, const std::vector<std::string>& choices) {
  // Near enough to be a slip: a third of the name, at least 2 edits.
  const size_t limit = std::max<size_t>(2, wanted.size() / 3);
  size_t best = limit + 1;
  std::vector<std::string> nearest;
  // A part of a longer name ("Quest" for "QuestManager") is the likelier meaning.
  auto lowered = [](std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  // Wanted names of one or two letters skip this pass, as they would occur inside too many longer
  // ones. The first three hits in list order are kept, whatever their length.
  if (wanted.size() >= 3)
    for (const std::string& c : choices)
      if (c.size() > wanted.size() && lowered(c).find(lowered(wanted)) != std::string::npos && nearest.size() < 3)
        nearest.push_back(c);
  // Zero marks the search as settled, so the loop below stops before measuring a single distance.
  // An exact match found there sets it to zero too.
  if (!nearest.empty()) best = 0;
  for (const std::string& c : choices) {
    if (best == 0) break;
    if (wanted.size() > 200 || c.size() > 200) continue;  // no quadratic work on a pasted novel
    const size_t d = editDistance(wanted, c);
    // A strictly nearer name throws out the ones gathered so far; ties are then added up to three,
    // in list order.
    if (d < best) {
      best = d;
      nearest.clear();
    }
    if (d == best && nearest.size() < 3) nearest.push_back(c);
  }
  if (nearest.empty()) return "";
  std::string out = " (did you mean ";
  // Joins the names as 'a', as 'a' or 'b', or as 'a', 'b' or 'c': the last one gets " or ", the
  // ones between a comma.
  for (size_t i = 0; i < nearest.size(); ++i)
    out += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + ("'" + nearest[i] + "'");
  return out + "?)";
}

std::string classLabel(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc, so it must go to free and not delete. After a
  // failure the pointer is null, which free accepts.
  std::free(demangled);
  const size_t template_ = name.find('<');
  // The search runs backwards from the first '<', so a "::" inside template arguments is not taken
  // for the class's own: "a::Box<b::C>" gives "Box<b::C>". Without a '<' the position is npos and
  // the whole name is searched.
  const size_t colons = name.rfind("::", template_);
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string componentTypeName(const std::type_info& type) {
  if (const TypeInfo* info = Registry::global().find(std::type_index(type))) return info->name;
  return classLabel(type);
}

namespace {

// Accepts just these four spellings. yes, on and 1 are mistakes here, although yaml-cpp's own
// conversion takes some of them. `v` keeps its old value on a mistake.
template <class Value>
void readBool(const Value& n, LoadContext& ctx, bool& v) {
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

template <class Value>
void readString(const Value& n, LoadContext& ctx, std::string& v) {
  // Null means an empty string, so a key with nothing after it clears the field. Other scalars are
  // taken as their text, which keeps 007 as "007".
  if (n.IsNull()) {
    v.clear();
    return;
  }
  if (!n.IsScalar()) ctx.fail(n, "expected a string, found " + describe(n));
  v = n.Scalar();
}

}  // namespace

void FieldTraits<bool>::read(const YAML::Node& n, LoadContext& ctx, bool& v) { readBool(n, ctx, v); }
void FieldTraits<bool>::read(const YamlValue& n, LoadContext& ctx, bool& v) { readBool(n, ctx, v); }
void FieldTraits<std::string>::read(const YAML::Node& n, LoadContext& ctx, std::string& v) { readString(n, ctx, v); }
void FieldTraits<std::string>::read(const YamlValue& n, LoadContext& ctx, std::string& v) { readString(n, ctx, v); }

namespace {

// yaml-cpp's conversions build a string stream per value; plain decimals, nearly every number a
// scene holds, are read directly, to the same value. Anything else (hex, octal, a '+', an
// infinity) is left to yaml-cpp.
bool decodeInteger(const std::string& s, long long& out) {
  const char* begin = s.data();
  const char* end = begin + s.size();
  // The sign is stepped over only to look at the first digit; from_chars still gets the text from
  // `begin` and reads the minus itself. A lone 0 or -0 passes the test below.
  const char* digits = begin != end && *begin == '-' ? begin + 1 : begin;
  if (digits != end && (*digits != '0' || end - digits == 1)) {  // "017" and "0x1F" are yaml-cpp's
    const auto [stop, error] = std::from_chars(begin, end, out);
    // Both conditions are needed: from_chars succeeds on "12abc" by stopping after 12. Trailing
    // text and overflow fall through to yaml-cpp, whose verdict stands. `out` counts only when the
    // result is true.
    if (error == std::errc() && stop == end) return true;
  }
  return YAML::convert<long long>::decode(YAML::Node(s), out);
}

bool decodeNumber(const std::string& s, double& out) {
  // The character filter matters because from_chars also accepts words such as "inf" and "nan",
  // which must not take this short way.
  if (!s.empty() && s[0] != '+' && s.find_first_not_of("0123456789.-eE") == std::string::npos) {
    const auto [stop, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (error == std::errc() && stop == s.data() + s.size()) return true;
  }
  return YAML::convert<double>::decode(YAML::Node(s), out);
}

template <class Value>
long long readIntegerFrom(const Value& n, LoadContext& ctx, long long min, long long max) {
  long long value = 0;
  if (!n.IsScalar() || !decodeInteger(n.Scalar(), value))
    ctx.fail(n, "expected a whole number, found " + describe(n));
  // Both bounds are inclusive. A Count field passes 0 and INT_MAX, so -5 decodes well and is then
  // refused as "number -5 is out of range (0 to 2147483647)".
  if (value < min || value > max)
    ctx.fail(n, "number " + n.Scalar() + " is out of range (" + std::to_string(min) + " to " +
                    std::to_string(max) + ")");
  return value;
}

template <class Value>
double readNumberFrom(const Value& n, LoadContext& ctx) {
  double value = 0;
  // yaml-cpp decodes .inf and .nan as valid doubles; isfinite turns them away, so no field read
  // through here holds an infinity or a NaN.
  if (!n.IsScalar() || !decodeNumber(n.Scalar(), value) || !std::isfinite(value))
    ctx.fail(n, "expected a number, found " + describe(n));
  return value;
}

template <class Value>
float readFloatFrom(const Value& n, LoadContext& ctx) {
  const double value = readNumberFrom(n, ctx);
  // Must come before the cast: converting a double beyond float's range is undefined behaviour in
  // C++.
  if (std::abs(value) > std::numeric_limits<float>::max())
    ctx.fail(n, "number " + n.Scalar() + " is out of range for a float (-3.4e38 to 3.4e38)");
  return static_cast<float>(value);
}

template <class Value>
void readVec3(const Value& n, LoadContext& ctx, Vec3& v) {
  // The length is checked before any entry is indexed. Entries are stored as they are read, so a
  // mistake in the second one leaves v[0] already changed.
  if (!n.IsSequence() || n.size() != 3) ctx.fail(n, "expected [x, y, z], found " + describe(n));
  for (int i = 0; i < 3; ++i) v[i] = readFloatFrom(n[static_cast<size_t>(i)], ctx);
}

}  // namespace

long long readInteger(const YAML::Node& n, LoadContext& ctx, long long min, long long max) {
  return readIntegerFrom(n, ctx, min, max);
}
long long readInteger(const YamlValue& n, LoadContext& ctx, long long min, long long max) {
  return readIntegerFrom(n, ctx, min, max);
}
double readNumber(const YAML::Node& n, LoadContext& ctx) { return readNumberFrom(n, ctx); }
double readNumber(const YamlValue& n, LoadContext& ctx) { return readNumberFrom(n, ctx); }
float readFloat(const YAML::Node& n, LoadContext& ctx) { return readFloatFrom(n, ctx); }
float readFloat(const YamlValue& n, LoadContext& ctx) { return readFloatFrom(n, ctx); }

namespace {

template <class Value>
int readEnumCodeFrom(const Value& n, LoadContext& ctx, const EnumInfo& info) {
  // Names are matched exactly, case included, and come before numbers.
  if (n.IsScalar())
    for (const auto& [code, label] : info.members)
      if (n.Scalar() == label) return code;
  long long code = 0;
  const bool number = n.IsScalar() && decodeInteger(n.Scalar(), code);
  // A number is accepted only when some member has it, so the enum never receives a value outside
  // its list. The comparison is made in long long: 4294967296 does not wrap round to match member
  // 0.
  if (number)
    for (const auto& member : info.members)
      if (member.first == code) return member.first;
  std::vector<std::string> labels;
  for (const auto& member : info.members) labels.push_back(member.second);
  // A near name is suggested only for text that is not a number; for 7 the list of choices says
  // enough. The function has no return after this and depends on fail not returning.
  ctx.fail(n, "expected a " + info.name + " (" + info.choices() + ") or its number, found " + describe(n) +
                  (n.IsScalar() && !number ? closestOf(n.Scalar(), labels) : ""));
}

template <class Value>
void readVec2(const Value& n, LoadContext& ctx, Vec2& v) {
  if (!n.IsSequence() || n.size() != 2) ctx.fail(n, "expected [x, y], found " + describe(n));
  for (int i = 0; i < 2; ++i) v[i] = readFloat(n[static_cast<size_t>(i)], ctx);
}

template <class Value>
ParsedRef parseRefFrom(const Value& n, LoadContext& ctx) {
  if (!n.IsScalar() || n.Scalar().empty() || n.Scalar()[0] != '/')
    ctx.fail(n, "expected a path such as /Canvas/Panel, found " + describe(n));
  const std::string& s = n.Scalar();
  // Splits at the first '#': "/A/B#Slider" gives path "/A/B" and type "Slider". "/A/B#" gives an
  // empty type, the same as no '#' at all. Only the path is checked here; the type name is checked
  // when a component is looked up.
  const size_t hash = s.find('#');
  ParsedRef ref = hash == std::string::npos ? ParsedRef{s, ""} : ParsedRef{s.substr(0, hash), s.substr(hash + 1)};
  if (const std::string mistake = pathMistake(ref.path); !mistake.empty()) ctx.fail(n, "'" + s + "': " + mistake);
  return ref;
}

template <class Value>
void readObjectRef(const Value& n, LoadContext& ctx, Ref<GameObject>& v) {
  if (n.IsNull()) {
    v = nullptr;
    return;
  }
  const ParsedRef ref = parseRefFrom(n, ctx);
  // Refused instead of ignored, so that a component reference in an object field is noticed at
  // load.
  if (!ref.type.empty()) ctx.fail(n, "expected an object path without #Type");
  v = refTo(ctx.resolveObject(ref.path, markOf(n)));
}

// A vector's components as a one-line list: "[1, 2, 3]".
template <class V>
YAML::Node flowList(const V& v) {
  YAML::Node out(YAML::NodeType::Sequence);
  for (int i = 0; i < V::length(); ++i) out.push_back(static_cast<double>(v[i]));
  out.SetStyle(YAML::EmitterStyle::Flow);
  return out;
}

}  // namespace

int readEnumCode(const YAML::Node& n, LoadContext& ctx, const EnumInfo& info) { return readEnumCodeFrom(n, ctx, info); }
int readEnumCode(const YamlValue& n, LoadContext& ctx, const EnumInfo& info) { return readEnumCodeFrom(n, ctx, info); }

void FieldTraits<Vec3>::read(const YAML::Node& n, LoadContext& ctx, Vec3& v) { readVec3(n, ctx, v); }
void FieldTraits<Vec3>::read(const YamlValue& n, LoadContext& ctx, Vec3& v) { readVec3(n, ctx, v); }

YAML::Node FieldTraits<Vec3>::write(Vec3 v) { return flowList(v); }

void FieldTraits<Vec2>::read(const YAML::Node& n, LoadContext& ctx, Vec2& v) { readVec2(n, ctx, v); }
void FieldTraits<Vec2>::read(const YamlValue& n, LoadContext& ctx, Vec2& v) { readVec2(n, ctx, v); }

YAML::Node FieldTraits<Vec2>::write(Vec2 v) { return flowList(v); }

std::string pathMistake(std::string_view path) {
  if (path.empty() || path[0] != '/') return "a path starts with / (such as /Canvas/Panel)";
  for (size_t begin = 1;;) {
    // For the last part find returns npos, and min turns that into the path's end.
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view segment = path.substr(begin, end - begin);
    if (segment.empty()) return "a path has no empty parts (no // and no / at its end)";
    if (segment.back() == ']') {
      // For "B[12]" `open` is 1 and the index is the 2 characters between the brackets, "12". A
      // part ending in ']' without any '[' fails on the first test below. Nine digits at most
      // keeps the number within a 32-bit int.
      const size_t open = segment.rfind('[');
      const std::string_view index = open == std::string_view::npos ? segment : segment.substr(open + 1, segment.size() - open - 2);
      if (open == std::string_view::npos || index.empty() || index.size() > 9 ||
          index.find_first_not_of("0123456789") != std::string_view::npos)
        return "'" + std::string(segment) + "' has no valid index: write Name[0], Name[1], ...";
    }
    if (end == path.size()) return "";
    // After a trailing slash `begin` equals path.size(). substr allows that position and gives an
    // empty part, so "/A/" is reported on the next pass; "/" alone is caught the same way on the
    // first.
    begin = end + 1;
  }
}

ParsedRef parseRef(const YAML::Node& n, LoadContext& ctx) { return parseRefFrom(n, ctx); }
ParsedRef parseRef(const YamlValue& n, LoadContext& ctx) { return parseRefFrom(n, ctx); }

Component& resolveComponent(GameObject& obj, const ParsedRef& ref, const YAML::Mark& n,
                            LoadContext& ctx, bool (*wanted)(Component&),
                            std::string_view wantedName) {
  std::vector<std::string> present;
  for (const auto& c : obj.components()) {
    // Destroyed components can still be in the object's list; they are neither chosen nor named in
    // the messages.
    if (c->destroyed()) continue;
    present.emplace_back(c->typeName());
    if (!ref.type.empty() && c->typeName() != ref.type) continue;
    if (wanted(*c)) return *c;
    // With a type given, the first live component of that name decides. If it does not suit the
    // field the load fails here, with no search for a second one of the same name.
    if (!ref.type.empty())
      ctx.fail(n, "component " + ref.type + " on " + ref.path + " cannot be used for this field (it takes a " +
                      std::string(wantedName) + ")");
  }
  std::string has;
  for (const std::string& p : present) has += (has.empty() ? "" : ", ") + p;
  has = has.empty() ? " (it has no components)" : " (it has " + has + ")";
  if (!ref.type.empty()) {
    const std::string near = closestOf(ref.type, present);
    // A likely misspelling is answered with the near name; otherwise the message lists what the
    // object does have.
    ctx.fail(n, "no component " + ref.type + " on " + ref.path + (near.empty() ? has : near));
  }
  ctx.fail(n, "no suitable component (" + std::string(wantedName) + ") on " + ref.path + has);
}

std::string pathOf(const GameObject* obj) { return obj ? obj->path() : std::string(); }

std::string pathOf(const Component* c) {
  // Checked before gameObject() is asked for, so a destroyed component gives an empty path just as
  // null does.
  if (!c || c->destroyed()) return {};
  return c->gameObject().path() + "#" + std::string(c->typeName());
}

void FieldTraits<Ref<GameObject>>::read(const YAML::Node& n, LoadContext& ctx, Ref<GameObject>& v) {
  readObjectRef(n, ctx, v);
}
void FieldTraits<Ref<GameObject>>::read(const YamlValue& n, LoadContext& ctx, Ref<GameObject>& v) {
  readObjectRef(n, ctx, v);
}

YAML::Node FieldTraits<Ref<GameObject>>::write(const Ref<GameObject>& v) {
  // An empty reference is written as null, which read turns back into an empty reference.
  return v ? YAML::Node(v->path()) : YAML::Node();
}

void FieldTraits<Ref<GameObject>>::remap(Ref<GameObject>& v, const RefMap& m) {
  // The map leads from objects of the original subtree to their copies. A reference to something
  // outside that subtree is not in the map and goes on pointing at the same object.
  if (auto it = m.objects.find(v.raw()); it != m.objects.end()) v = refTo(*it->second);
}

void FieldTraits<Prefab>::read(const YAML::Node& n, LoadContext& ctx, Prefab& v) {
  if (n.IsNull()) {
    v.object = nullptr;
    return;
  }
  if (!n.IsScalar()) ctx.fail(n, "expected a template name or an object path, found " + describe(n));
  // The first character decides: a leading slash means an object path with all its checks,
  // anything else goes to the context as a template name, empty text included.
  if (!n.Scalar().empty() && n.Scalar()[0] == '/')
    FieldTraits<Ref<GameObject>>::read(n, ctx, v.object);
  else
    v.object = refTo(ctx.resolveTemplate(n.Scalar(), n.Mark()));
}

YAML::Node FieldTraits<Prefab>::write(const Prefab& v) {
  if (!v) return YAML::Node();
  return YAML::Node(v.object->parent() ? v.object->path() : v.object->name());
}

namespace {

// Both closures hold their own copy of the target. The second one leaves that copy alone and
// builds a new call for the remapped target, which can be remapped in turn, so a copy of a copy
// works too. Invoking does nothing when the target is empty.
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
  if (call != "SetActive") ctx.fail(at, "objects have no operation '" + call + "' (only SetActive; a component's operation is called on /Path#Type)");
  // `arg: true` and `arg: [true]` mean the same. A list of two stays a list and is refused by the
  // bool reader.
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
  // The type name alone selects the component here, so the test accepts whatever it is shown. The
  // type is known not to be empty at this point.
  Component& c = resolveComponent(
      obj, ref, markOf(at), ctx, [](Component&) { return true; }, ref.type);
  const TypeInfo* type = c.typeInfo();
  // A component without type information has no operations to call; it gets the same message as an
  // unknown name, with nothing to suggest.
  const OpInfo* op = type ? type->op(call) : nullptr;
  if (!op) ctx.fail(at, ref.type + " has no operation '" + call + "'" + closestOf(call, type ? type->opNames() : std::vector<std::string>{}));
  if (boundComponent) *boundComponent = refTo(c);
  return op->bind(c, args, ctx, at);
}

std::function<void()> bindCall(GameObject& obj, const ParsedRef& ref, const std::string& call,
                               const YAML::Node& args, LoadContext& ctx, const YAML::Node& at,
                               Ref<Component>* boundComponent) {
  // The remap half is dropped, so the function keeps calling the original target. A call that must
  // follow its subtree into copies needs prepareCall.
  return prepareCall(obj, ref, call, args, ctx, at, boundComponent).invoke;
}

void FieldTraits<Binding>::read(const YAML::Node& n, LoadContext& ctx, Binding& v) {
  if (!n.IsMap()) ctx.fail(n, "expected { target: /Path#Type, call: Operation, arg: value }");
  // Comes before the lookups by key, which would yield just one of two equal keys and hide the
  // other.
  ctx.rejectDuplicateKeys(n);
  for (const auto& kv : n) {
    const std::string key = kv.first.Scalar();
    if (key != "target" && key != "call" && key != "arg") ctx.fail(kv.first, "unknown key " + inQuotes(key) + " in a call binding");
  }
  if (!n["target"] || !n["call"]) ctx.fail(n, "a call binding needs target and call");
  const ParsedRef ref = parseRef(n["target"], ctx);
  GameObject& obj = ctx.resolveObject(ref.path, markOf(n["target"]));
  FieldTraits<std::string>::read(n["call"], ctx, v.call);
  // prepareCall fills `target` only for a component call. Clearing it first keeps a component from
  // an earlier read out of a binding that now names an object; `targetObject` is set only in that
  // second case.
  v.target = nullptr;
  v.targetObject = ref.type.empty() ? refTo(obj) : Ref<GameObject>();
  const YAML::Node arg = n["arg"] ? n["arg"] : YAML::Node();
  BoundCall call = prepareCall(obj, ref, v.call, arg, ctx, n, &v.target);  // the original keeps its lines
  v.invoke = std::move(call.invoke);
  v.remapCall = std::move(call.remap);
  // yaml-cpp nodes are handles on a shared tree. The clone gives the binding its own argument,
  // apart from the document it was read from.
  v.arg = YAML::Clone(arg);
}

YAML::Node FieldTraits<Binding>::write(const Binding& v) {
  YAML::Node out(YAML::NodeType::Map);
  // A component target is written with its "#Type" and an object target without, so that reading
  // it back chooses the same kind of call.
  out["target"] = v.target ? pathOf(v.target.get()) : pathOf(v.targetObject.get());
  out["call"] = v.call;
  if (v.arg.IsDefined()) out["arg"] = v.arg;
  return out;
}

void FieldTraits<Binding>::remap(Binding& v, const RefMap& m) {
  remapValue(v.target, m);
  remapValue(v.targetObject, m);
  // A binding that was never read has no call to rebuild, and calling an empty std::function
  // throws.
  if (!v.remapCall) return;
  // Remapping the two references above does not redirect the call, since its closures hold
  // references of their own. The new pair is kept in a local until the old remapCall has returned,
  // and only then replaces it.
  BoundCall call = v.remapCall(m);
  v.invoke = std::move(call.invoke);
  v.remapCall = std::move(call.remap);
}

}  // namespace sniper::engine
