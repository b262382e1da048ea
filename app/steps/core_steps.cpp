// The step kinds and expectations every script can use: time, calls, fields, the store,
// coins, the scene and the log.
#include <csignal>
#include <cmath>
#include <cstdlib>

#include "platform/engine/content.h"
#include "platform/engine/registry.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

using engine::GameObject;

// The finite check matters because yaml-cpp decodes .nan and .inf as doubles. A NaN would slip
// through range tests such as timescale's, since every ordering comparison with it is false.
double number(ScriptRun& run, const YAML::Node& v, const char* what) {
  double d = 0;
  if (!v.IsScalar() || !YAML::convert<double>::decode(v, d) || !std::isfinite(d))
    run.fail(std::string(what) + " needs a number, found " + show(v));
  return d;
}

// Accepts any scalar as written, so an unquoted 10 becomes "10". A null is not a scalar and fails,
// which is why expectParent handles ~ before calling this.
std::string text(ScriptRun& run, const YAML::Node& v, const char* what) {
  if (!v.IsScalar()) run.fail(std::string(what) + " needs a text, found " + show(v));
  return v.Scalar();
}

// Returns the caller's own node, not a copy, so handlers can check and loop over it in one
// expression.
const YAML::Node& mapOf(ScriptRun& run, const YAML::Node& v, const char* what) {
  if (!v.IsMap()) run.fail(std::string(what) + " needs a map, found " + show(v));
  return v;
}

// A single scalar counts as a list of one. An empty list gives no paths, so an expectation looping
// over the result passes. expectLog uses it for texts too.
std::vector<std::string> paths(ScriptRun& run, const YAML::Node& v, const char* what) {
  if (v.IsScalar()) return {v.Scalar()};
  if (!v.IsSequence()) run.fail(std::string(what) + " needs a path or a list of paths");
  std::vector<std::string> out;
  for (const auto& p : v) out.push_back(text(run, p, what));
  return out;
}

// "/Path#Type[n].field[.sub|[i]]..." -> the component, the field (null for the component's
// own `enabled` flag) and the rest of the path.
struct FieldRef {
  // Borrowed from the running scene, not owned: build a FieldRef and use it within one handler, as
  // later frames or calls may destroy the component.
  engine::Component* component;
  const engine::FieldInfo* field;
  std::string rest;
};

// Splits a reference and resolves its component and field. "/A.b#Door[1].slots[2]" gives the
// component "/A.b#Door[1]", the field "slots" and the rest "[2]".
FieldRef fieldRef(ScriptRun& run, const std::string& ref) {
  const size_t hash = ref.find('#');
  // The search for the dot starts at the hash, so dots in object names do not end the path early.
  size_t dot = hash == std::string::npos ? std::string::npos : ref.find('.', hash);
  if (dot == std::string::npos) run.fail("'" + ref + "' names no field: write /Path#Type.field");
  engine::Component& c = run.component(ref.substr(0, dot));
  size_t end = ref.find_first_of(".[", dot + 1);
  const std::string name = ref.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
  // A registered field wins over the component's own flag: `enabled` falls back to that flag only
  // when the type has no field of this name. A null field with any other name fails below.
  const engine::FieldInfo* f = c.typeInfo() ? c.typeInfo()->field(name) : nullptr;
  if (!f && name != "enabled")
    run.fail(std::string(c.typeName()) + " has no field '" + name + "'" +
             (c.typeInfo() ? engine::closestOf(name, c.typeInfo()->fieldNames()) : std::string()));
  return {&c, f, end == std::string::npos ? "" : ref.substr(end)};
}

// The field's value as a scene would write it; `enabled` is the component's own flag.
YAML::Node fieldValue(const FieldRef& f) { return f.field ? f.field->write(f.component) : YAML::Node(f.component->enabled()); }

// Walks ".name" and "[i]" steps into a written value.
YAML::Node walk(ScriptRun& run, YAML::Node value, const std::string& rest, const std::string& ref) {
  // Position in `rest`, which fieldRef leaves empty or starting at a dot or bracket. For
  // ".items[2].id" it goes 0, 6, 9, then 12, the end. An empty rest returns the value unchanged.
  size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == '.') {
      const size_t end = rest.find_first_of(".[", i + 1);
      const std::string key = rest.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      // The map test comes first because yaml-cpp throws when a scalar is subscripted by key.
      if (!value.IsMap() || !value[key]) run.fail(ref + ": no member '" + key + "'");
      value = value[key];
      i = end == std::string::npos ? rest.size() : end;
    } else {
      const size_t close = rest.find(']', i);
      if (close == std::string::npos) run.fail(ref + ": unclosed [");
      const std::string index = rest.substr(i + 1, close - i - 1);
      size_t n = 0;
      try {
        // Throws for text that is no number and for one too large for the type; both become a
        // failed step.
        n = std::stoul(index);
      } catch (const std::exception&) {
        run.fail(ref + ": '" + index + "' is not an index");
      }
      // Indexes count from 0, so a list of 3 accepts 0 to 2.
      if (!value.IsSequence() || n >= value.size())
        run.fail(ref + ": index " + index + " is outside the list of " + std::to_string(value.size()));
      value = value[n];
      i = close + 1;
    }
  }
  return value;
}

// ---- steps ----

void framesStep(ScriptRun& run, const YAML::Node& v) {
  const double n = number(run, v, "frames");
  // All limits are tested on the double, before the cast, because converting a double that does
  // not fit an int is undefined. 2.5 fails as its floor is 2; 0 is allowed.
  if (n < 0 || n > kMaxStepFrames || n != std::floor(n))
    run.fail("frames needs a whole number of frames from 0 to " + std::to_string(kMaxStepFrames) + ", found " + show(v));
  run.frames(static_cast<int>(n));
}

// Counts game time, so with timescale 0.5 a wait of 2 spans about 4 real seconds. wait_real below
// ignores the scale.
void waitStep(ScriptRun& run, const YAML::Node& v) { run.waitScaled(number(run, v, "wait")); }
void waitRealStep(ScriptRun& run, const YAML::Node& v) { run.waitReal(number(run, v, "wait_real")); }

// Binds the operation to the target object, then runs it at once. A target "/Door#Lock" splits
// into path "/Door" and component "Lock"; without a hash the component part is empty.
void callStep(ScriptRun& run, const YAML::Node& v) {
  mapOf(run, v, "call");
  const std::string target = text(run, v["target"], "call's target");
  const std::string op = text(run, v["op"], "call's op");
  engine::LoadContext& ctx = run.context();
  // The context is shared by the whole run, so the path is set anew here before the context is
  // used to bind the call.
  ctx.objectPath = target;
  const engine::ParsedRef ref{target.substr(0, target.find('#')),
                              target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1)};
  GameObject& obj = run.object(ref.path);
  std::function<void()> call = engine::bindCall(obj, ref, op, v["args"], ctx, v);
  // Only the call itself is guarded, so what the game code throws is reported with target and
  // operation. Binding errors pass through with their own message.
  try {
    call();
  } catch (const std::exception& e) {
    run.fail(target + "." + op + " threw: " + e.what());
  }
}

// Joins target and field into one reference so that fieldRef does the lookup and its error
// messages, then reads the YAML value into the live component.
void setStep(ScriptRun& run, const YAML::Node& v) {
  mapOf(run, v, "set");
  const std::string target = text(run, v["target"], "set's target");
  const std::string field = text(run, v["field"], "set's field");
  FieldRef f = fieldRef(run, target + "." + field);
  // Only a whole field can be written: "slots[2]" resolves for reading in an expectation but is
  // refused here.
  if (!f.rest.empty()) run.fail("set takes a plain field name, not '" + field + "'");
  engine::LoadContext& ctx = run.context();
  ctx.objectPath = target;
  // A null field means the component's own flag, which has to go through setEnabled instead of a
  // field reader.
  if (!f.field) {
    bool enabled = true;
    engine::FieldTraits<bool>::read(v["value"], ctx, enabled);
    f.component->setEnabled(enabled);
    return;
  }
  f.field->read(f.component, v["value"], ctx);
}

void dateStep(ScriptRun& run, const YAML::Node& v) {
  const auto date = engine::DeviceClock::parse(text(run, v, "date"));
  if (!date) run.fail("date needs \"YYYY-MM-DD HH:MM\", found " + show(v));
  run.runtime().clock().set(*date);
}

void timescaleStep(ScriptRun& run, const YAML::Node& v) {
  const double scale = number(run, v, "timescale");
  // 0 is allowed and stops game time; a later `wait` then fails after its hour of real time, while
  // `wait_real` still works.
  if (scale < 0 || scale > 100) run.fail("timescale needs a number from 0 to 100");
  run.runtime().time().setTimeScale(scale);
}

void storeStep(ScriptRun& run, const YAML::Node& v) {
  // Store errors become an ordinary step failure. The StepFailed from mapOf is another type and
  // passes through untouched.
  try {
    writeStore(run.runtime(), mapOf(run, v, "store"));
  } catch (const store::StoreError& e) {
    run.fail(std::string("store: ") + e.what());
  }
}

// Ends the process at once, as a phone killing the game would (durability checks).
[[noreturn]] void killStep(ScriptRun&, const YAML::Node&) { std::raise(SIGKILL); std::abort(); }

void expectStep(ScriptRun& run, const YAML::Node& v) {
  mapOf(run, v, "expect");
  // Keys are checked in turn, and the first failure throws, so the keys after it are not checked.
  for (const auto& kv : v) {
    const std::string key = kv.first.Scalar();
    run.expect(key, kv.second);
  }
}

// ---- expectations ----

void expectScene(ScriptRun& run, const YAML::Node& v) {
  const std::string want = text(run, v, "scene");
  if (run.runtime().sceneName() != want) run.fail("scene", "\"" + want + "\"", "\"" + run.runtime().sceneName() + "\"");
}

// Serves both `active` and `inactive`, with `active` as the state wanted. The state includes the
// parents': an enabled object under a disabled parent counts as inactive.
void expectActive(ScriptRun& run, const YAML::Node& v, bool active) {
  for (const std::string& p : paths(run, v, active ? "active" : "inactive")) {
    // Catches a malformed path before the lookup. Otherwise `inactive` would take it for a
    // destroyed object and pass.
    if (const std::string mistake = engine::pathMistake(p); !mistake.empty()) run.fail("'" + p + "': " + mistake);
    GameObject* o = run.runtime().findByPath(p);
    if (!o && !active) continue;  // a destroyed object is not active
    if (!o) run.fail("active " + p, "an active object", "no object");
    if (o->activeInHierarchy() != active)
      run.fail(p, active ? "active" : "inactive", active ? "inactive" : "active");
  }
}

// Reads each field in its written YAML form, walks to the named part and compares with sameValue,
// so numbers may differ by up to 1e-4.
void expectField(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : mapOf(run, v, "field")) {
    const std::string ref = kv.first.Scalar();
    FieldRef f = fieldRef(run, ref);
    const YAML::Node actual = walk(run, fieldValue(f), f.rest, ref);
    if (!sameValue(kv.second, actual)) run.fail(ref, show(kv.second), show(actual));
  }
}

void expectStore(ScriptRun& run, const YAML::Node& v) {
  auto& store = run.runtime().store();
  for (const auto& kv : mapOf(run, v, "store")) {
    const std::string key = kv.first.Scalar();
    // The expected value decides how the key is read: as an int when storedInteger yields a
    // number, otherwise as a string compared exactly with the scalar's text.
    if (const std::optional<int> want = storedInteger(key, kv.second)) {
      const int got = store.getInt(key);
      if (got != *want) run.fail("store " + key, std::to_string(*want), std::to_string(got));
    } else {
      const std::string got = store.getString(key);
      if (got != kv.second.Scalar()) run.fail("store " + key, "\"" + kv.second.Scalar() + "\"", "\"" + got + "\"");
    }
  }
}

void expectCoins(ScriptRun& run, const YAML::Node& v) {
  const int got = run.runtime().wallet().balance();
  // Coins are whole, so the tolerance is 0; expectTimescale allows 1e-6 because it compares a
  // double.
  if (!numberMatches(run, v, got, 0, "coins")) run.fail("coins", show(v), std::to_string(got));
}

void expectTimescale(ScriptRun& run, const YAML::Node& v) {
  const double got = run.runtime().time().timeScale();
  if (!numberMatches(run, v, got, 1e-6, "timescale")) run.fail("timescale", show(v), std::to_string(got));
}

// `parent: { /Path: /Parent }`, `~` for an object at the scene's root.
void expectParent(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : mapOf(run, v, "parent")) {
    const std::string path = kv.first.Scalar();
    const GameObject* parent = run.object(path).parent();
    // "~" stands for no parent on both sides, so root objects need no separate comparison. The
    // object itself must exist, or run.object fails the step.
    const std::string got = parent ? parent->path() : "~";
    const std::string want = kv.second.IsNull() ? "~" : text(run, kv.second, "parent");
    if (got != want) run.fail("parent of " + path, want, got);
  }
}

void expectLog(ScriptRun& run, const YAML::Node& v) {
  // Every listed text must occur in the log, but their order is not checked and no position is
  // kept: an entry that satisfied one check can satisfy the next.
  for (const std::string& t : paths(run, v, "log"))
    if (!run.runtime().log().contains(t)) run.fail("log", "a line containing \"" + t + "\"", "none");
}

// Steps and expectations are registered separately, which lets `store` and `timescale` name one of
// each: the step writes, the expectation compares. The two lambdas fix expectActive's third
// argument, as a handler receives only the run and the value.
[[maybe_unused]] const bool registered = [] {
  registerStep("frames", framesStep);
  registerStep("wait", waitStep);
  registerStep("wait_real", waitRealStep);
  registerStep("call", callStep);
  registerStep("set", setStep);
  registerStep("date", dateStep);
  registerStep("timescale", timescaleStep);
  registerStep("store", storeStep);
  registerStep("kill", killStep);
  registerStep("expect", expectStep);
  registerExpectation("scene", expectScene);
  registerExpectation("active", [](ScriptRun& r, const YAML::Node& v) { expectActive(r, v, true); });
  registerExpectation("inactive", [](ScriptRun& r, const YAML::Node& v) { expectActive(r, v, false); });
  registerExpectation("field", expectField);
  registerExpectation("store", expectStore);
  registerExpectation("coins", expectCoins);
  registerExpectation("timescale", expectTimescale);
  registerExpectation("log", expectLog);
  registerExpectation("parent", expectParent);
  return true;
}();

}  // namespace

}  // namespace sniper::app
