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

// A text or a non-empty list of texts: an empty list would check nothing.
std::vector<std::string> texts(ScriptRun& run, const YAML::Node& v, const char* what) {
  if (v.IsScalar()) return {v.Scalar()};
  if (!v.IsSequence() || v.size() == 0) run.fail(std::string(what) + " needs a text or a list of texts, found " + show(v));
  std::vector<std::string> out;
  for (const auto& p : v) out.push_back(text(run, p, what));
  return out;
}

// A map with at least one entry: an empty one would check nothing.
const YAML::Node& checks(ScriptRun& run, const YAML::Node& v, const char* what) {
  if (!v.IsMap() || v.size() == 0) run.fail(std::string(what) + " needs a map of what to check, found " + show(v));
  return v;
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
  size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == '.') {
      const size_t end = rest.find_first_of(".[", i + 1);
      const std::string key = rest.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      if (!value.IsMap() || !value[key]) run.fail(ref + ": no member '" + key + "'");
      value = value[key];
      i = end == std::string::npos ? rest.size() : end;
    } else {
      const size_t close = rest.find(']', i);
      if (close == std::string::npos) run.fail(ref + ": unclosed [");
      const std::string index = rest.substr(i + 1, close - i - 1);
      const std::optional<size_t> n = listIndex(index);
      if (!n) run.fail(ref + ": '" + index + "' is not an index (write [0], [1], ...)");
      if (!value.IsSequence() || *n >= value.size())
        run.fail(ref + ": index " + index + " is outside the list of " + std::to_string(value.size()));
      value = value[*n];
      i = close + 1;
    }
  }
  return value;
}

// ---- steps ----

void framesStep(ScriptRun& run, const YAML::Node& v) {
  const double n = finiteNumber(v, "frames");
  if (n < 0 || n > kMaxStepFrames || n != std::floor(n))
    run.fail("frames needs a whole number of frames from 0 to " + std::to_string(kMaxStepFrames) + ", found " + show(v));
  run.frames(static_cast<int>(n));
}

void waitStep(ScriptRun& run, const YAML::Node& v) { run.waitScaled(finiteNumber(v, "wait")); }
void waitRealStep(ScriptRun& run, const YAML::Node& v) { run.waitReal(finiteNumber(v, "wait_real")); }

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
  const double scale = finiteNumber(v, "timescale");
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
  checks(run, v, "expect");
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

// Active in the hierarchy (the object and every ancestor). An object destroyed since the last
// step is inactive; a path that named nothing then names no object and fails either way.
void expectActive(ScriptRun& run, const YAML::Node& v, bool active) {
  for (const std::string& p : texts(run, v, active ? "active" : "inactive")) {
    if (const std::string mistake = engine::pathMistake(p); !mistake.empty()) run.fail("'" + p + "': " + mistake);
    GameObject* o = run.runtime().findByPath(p);
    if (!o && !active && run.seen(p)) continue;
    if (!o)
      run.fail(std::string(active ? "active " : "inactive ") + p, active ? "an active object" : "an inactive or destroyed object",
               "no object at " + p + " in scene " + run.runtime().sceneName());
    if (o->activeInHierarchy() != active)
      run.fail(p, active ? "active" : "inactive", active ? "inactive" : "active");
  }
}

void expectField(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : checks(run, v, "field")) {
    const std::string ref = kv.first.Scalar();
    FieldRef f = fieldRef(run, ref);
    const YAML::Node actual = walk(run, fieldValue(f), f.rest, ref);
    if (!sameValue(kv.second, actual)) run.fail(ref, show(kv.second), show(actual));
  }
}

// What a key holds, as an expectation compares it: an integer, a text, or nothing. The store
// answers a reader's fallback for a key that holds the other type, so two fallbacks that
// differ tell an integer from anything else.
struct Stored {
  std::optional<int> number;
  std::optional<std::string> text;
};

// What was found, as the game reads it: a key never written reads 0 or "".
std::string shown(const Stored& got, const YAML::Node& want) {
  if (got.number) return std::to_string(*got.number);
  if (got.text) return show(YAML::Node(*got.text));
  return std::string(decimal(want) ? "0" : want.IsScalar() ? "\"\"" : "nothing") + " (no value stored)";
}

Stored stored(const store::ProgressStore& store, const std::string& key) {
  const int number = store.getInt(key, 0);
  if (number == store.getInt(key, -1)) return {number, std::nullopt};
  if (store.hasKey(key)) return {std::nullopt, store.getString(key)};
  return {};
}

// An integer matches a stored integer (a key never written reads 0), a text a stored text (or
// "" for a key never written), and `~` only a key never written. A list or a map is no stored
// value and matches nothing.
void expectStore(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : checks(run, v, "store")) {
    const std::string key = text(run, kv.first, "a store key");
    const YAML::Node& want = kv.second;
    const Stored got = stored(run.runtime().store(), key);
    const bool never = !got.number && !got.text;
    bool same = false;
    if (want.IsNull()) same = never;
    else if (const std::optional<int> number = storedInteger(key, want)) same = never ? *number == 0 : got.number == number;
    else if (want.IsScalar()) same = never ? want.Scalar().empty() : got.text == want.Scalar();
    if (!same) run.fail("store " + key, want.IsNull() ? "no value" : decimal(want) ? want.Scalar() : show(want), shown(got, want));
  }
}

void expectCoins(ScriptRun& run, const YAML::Node& v) {
  const int got = run.runtime().wallet().balance();
  if (!numberMatches(v, got, 0, "coins")) run.fail("coins", show(v), std::to_string(got));
}

void expectTimescale(ScriptRun& run, const YAML::Node& v) {
  const double got = run.runtime().time().timeScale();
  if (!numberMatches(v, got, 1e-6, "timescale")) run.fail("timescale", show(v), std::to_string(got));
}

// `parent: { /Path: /Parent }`, `~` for an object at the scene's root.
void expectParent(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : checks(run, v, "parent")) {
    const std::string path = kv.first.Scalar();
    const GameObject* parent = run.object(path).parent();
    const std::string got = parent ? parent->path() : "~";
    const std::string want = kv.second.IsNull() ? "~" : text(run, kv.second, "parent");
    if (got != want) run.fail("parent of " + path, want, got);
  }
}

void expectLog(ScriptRun& run, const YAML::Node& v) {
  for (const std::string& t : texts(run, v, "log"))
    if (t.empty()) run.fail("log needs a text to look for, found \"\"");
    else if (!run.runtime().log().contains(t)) run.fail("log", "a line containing \"" + t + "\"", "none");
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
