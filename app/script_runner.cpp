/*
 * Runs a YAML script against the game: reads its header, prepares store, clock and coins, loads
 * the start scene, then carries out the steps in order until one fails. Step kinds and
 * expectations are looked up in two tables, filled through registerStep and registerExpectation.
 * runStep picks the handler by the step's key and hands it the ScriptRun, which offers lookups,
 * waits and event output. A handler fails its step by throwing, and runScript turns that into a
 * message and an exit code.
 */
#include "script_runner.h"

#include <cmath>
#include <map>
#include <set>
#include <ostream>
#include <sstream>

#include "platform/engine/content.h"
#include "platform/engine/json_text.h"
#include "platform/engine/registry.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "store_start.h"

namespace sniper::app {

namespace {

// Summed frame times can fall a hair short of a round number: 60 frames of 1/60 s that add up to
// 0.9999999999 would otherwise make a one-second wait take a 61st frame.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kStallRealSeconds = 3600;  // a wait that sees no game time for this long fails
// 1048576 bytes, the limit given to readYamlFile.
constexpr size_t kMaxScriptBytes = 1u << 20;

// A static inside a function is built on first use, so a static initializer in another source
// file, such as the monkey's kSteps, can register a step whatever the order of initialization.
std::map<std::string, StepHandler, std::less<>>& steps() {
  static std::map<std::string, StepHandler, std::less<>> table;
  return table;
}
std::map<std::string, StepHandler, std::less<>>& expectations() {
  static std::map<std::string, StepHandler, std::less<>> table;
  return table;
}

}  // namespace

// Registering a kind again replaces its handler. The result is true so that a call can initialize
// a static constant.
bool registerStep(std::string kind, StepHandler handler) {
  steps()[std::move(kind)] = std::move(handler);
  return true;
}

bool registerExpectation(std::string key, StepHandler handler) {
  expectations()[std::move(key)] = std::move(handler);
  return true;
}

// Gives a value as one line for messages: null or absent becomes the word nothing, a scalar is
// quoted, and lists and maps are written in flow style, such as [1, 2].
std::string show(const YAML::Node& value) {
  if (!value.IsDefined() || value.IsNull()) return "nothing";
  if (value.IsScalar()) return "\"" + value.Scalar() + "\"";
  YAML::Emitter e;
  e << YAML::Flow << value;
  return e.c_str();
}

// Not symmetric: the expected value sets what is compared. An expected null matches both a null
// and an absent value, and values of different shapes, such as a list and a scalar, differ.
bool sameValue(const YAML::Node& expected, const YAML::Node& actual) {
  if (!expected.IsDefined() || expected.IsNull()) return !actual.IsDefined() || actual.IsNull();
  if (!actual.IsDefined() || actual.IsNull()) return false;
  if (expected.IsScalar() && actual.IsScalar()) {
    double a = 0, b = 0;
    // Scalars that both read as numbers are compared as numbers, so 1 equals 1.0. The tolerance is
    // relative above 1 and fixed below: 1000 accepts about 999.9 to 1000.1, while 0.5 accepts
    // 0.4999 to 0.5001.
    if (YAML::convert<double>::decode(expected, a) && YAML::convert<double>::decode(actual, b))
      return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(a));
    return expected.Scalar() == actual.Scalar();
  }
  if (expected.IsSequence() && actual.IsSequence()) {
    if (expected.size() != actual.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!sameValue(expected[i], actual[i])) return false;
    return true;
  }
  if (expected.IsMap() && actual.IsMap()) {
    // Only the expected keys are looked at: {a: 1} matches {a: 1, b: 2}, but not the other way
    // round.
    for (const auto& kv : expected)
      if (!sameValue(kv.second, actual[kv.first.Scalar()])) return false;
    return true;
  }
  return false;
}

ScriptRun::ScriptRun(engine::Runtime& rt, std::ostream& out, bool events)
    : rt_(rt), context_(rt), out_(out), events_(events) {}

// Both forms of fail throw, which is why object() and component() can end on one without returning
// a value.
void ScriptRun::fail(const std::string& what, const std::string& expected, const std::string& found) const {
  throw StepFailed(what + ": expected " + expected + ", found " + found);
}

void ScriptRun::fail(const std::string& message) const { throw StepFailed(message); }

engine::GameObject& ScriptRun::object(const std::string& path) {
  if (engine::GameObject* o = rt_.findByPath(path)) return *o;
  fail("no object at " + path + " in scene " + rt_.sceneName());
}

engine::Component& ScriptRun::component(const std::string& ref) {
  // The split is at the first '#', so an object path that holds one cannot be used here.
  const size_t hash = ref.find('#');
  if (hash == std::string::npos) fail("'" + ref + "' names no component: write /Path#Type");
  const std::string type = ref.substr(hash + 1);
  // With several live components of the type, the first in the object's list is returned.
  for (const auto& c : object(ref.substr(0, hash)).components())
    if (!c->destroyed() && c->typeName() == type) return *c;
  fail("no component " + type + " on " + ref.substr(0, hash));
}

void ScriptRun::expect(const std::string& key, const YAML::Node& value) {
  auto it = expectations().find(key);
  // Failing here keeps a misspelt expectation from passing unnoticed.
  if (it == expectations().end()) fail("unknown expectation '" + key + "'");
  it->second(*this, value);
}

void ScriptRun::frames(int count) {
  for (int i = 0; i < count; ++i) rt_.step();
}

// Waits in game time, so slow motion makes it take more frames: 1 second at scale 0.1 needs 10
// seconds of frames. A paused game would never get there, so the wait gives up after an hour of
// real time without progress.
void ScriptRun::waitScaled(double seconds) {
  const double start = rt_.time().time();
  double stalledSince = rt_.time().realtime();
  double last = start;
  while (rt_.time().time() - start + kTimeEpsilon < seconds) {
    rt_.step();
    if (rt_.time().time() > last) {
      last = rt_.time().time();
      // Restarted whenever game time moves, so several shorter pauses within one wait do not add
      // up to a stall.
      stalledSince = rt_.time().realtime();
    } else if (rt_.time().realtime() - stalledSince > kStallRealSeconds) {
      fail("wait " + std::to_string(seconds) + " s", "game time to pass",
           "the time scale at " + std::to_string(rt_.time().timeScale()) + " for an hour of real time");
    }
  }
}

// Goes by the clock that waitScaled measures a stall with, so it also ends while the game is
// paused and needs no stall check.
void ScriptRun::waitReal(double seconds) {
  const double start = rt_.time().realtime();
  while (rt_.time().realtime() - start + kTimeEpsilon < seconds) rt_.step();
}

void ScriptRun::event(std::string_view kind, const std::vector<std::pair<std::string, std::string>>& fields) {
  if (!events_) return;
  out_ << "{\"frame\":" << rt_.time().frameCount() << ",\"time\":" << rt_.time().time()
       << ",\"event\":" << engine::jsonQuoted(kind);
  // Field values are written as JSON strings even when they are numbers, so step 3 appears as "3";
  // frame and time above are plain numbers.
  for (const auto& [key, value] : fields) out_ << "," << engine::jsonQuoted(key) << ":" << engine::jsonQuoted(value);
  out_ << "}\n";
}

namespace {

// The parts of a script read before its steps.
struct Header {
  std::filesystem::path content;
  uint64_t seed = 0;
  std::optional<engine::DateTime> date;
  // Null when the script has no 'store', in which case runScript writes nothing.
  YAML::Node store;
  std::optional<int> coins;
  // Empty stands for the content's first scene.
  std::string start;
  // May stay null: a null node has size 0, so a script without steps passes once its start scene
  // has loaded.
  YAML::Node steps;
};

// Marks a script that is itself malformed. runScript answers it with 2, which tells it apart from
// the 1 of a step that failed.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Mark() counts lines from 0, hence the 1 added.
std::string at(const std::filesystem::path& file, const YAML::Node& n) {
  return file.string() + ":" + std::to_string(n.Mark().line + 1);
}

Header readHeader(const std::filesystem::path& file, const YAML::Node& doc, const ScriptOptions& options) {
  static const std::set<std::string> known = {"content", "seed", "date", "store", "coins", "start", "steps"};
  if (!doc.IsMap()) throw ScriptError(file.string() + ": a script is a map with 'steps'");
  // Unknown keys are refused, so a misspelt 'coins' stops the run instead of being ignored.
  for (const auto& kv : doc)
    if (!known.count(kv.first.Scalar())) throw ScriptError(at(file, kv.first) + ": unknown key '" + kv.first.Scalar() + "'");
  Header h;
  h.content = options.contentDir;
  // The script's own folder wins over the one in the options and is taken relative to the script:
  // `content: game` in /a/run.yaml means /a/game. An absolute path stands as it is.
  if (doc["content"]) h.content = file.parent_path() / doc["content"].as<std::string>();
  if (doc["seed"]) h.seed = doc["seed"].as<uint64_t>();
  // The other way round from the content folder: here the option wins over the script.
  if (options.seed) h.seed = *options.seed;
  if (doc["date"]) {
    h.date = engine::DeviceClock::parse(doc["date"].as<std::string>());
    if (!h.date) throw ScriptError(at(file, doc["date"]) + ": expected a date \"YYYY-MM-DD HH:MM\"");
  }
  if (doc["store"]) h.store = doc["store"];
  if (!h.store.IsNull() && !h.store.IsMap()) throw ScriptError(at(file, h.store) + ": 'store' is a map of keys to values");
  if (doc["coins"]) h.coins = doc["coins"].as<int>();
  if (doc["start"]) h.start = doc["start"].as<std::string>();
  if (doc["steps"]) h.steps = doc["steps"];
  if (!h.steps.IsNull() && !h.steps.IsSequence()) throw ScriptError(at(file, h.steps) + ": 'steps' is a list");
  return h;
}

}  // namespace

// A step is a map with one key, its kind.
void runStep(ScriptRun& run, const YAML::Node& step) {
  // fail() throws, so the code below can rely on there being exactly one entry to read.
  if (!step.IsMap() || step.size() != 1) run.fail("a step is a map with exactly one key, its kind");
  const auto kv = *step.begin();
  const std::string kind = kv.first.Scalar();
  auto it = steps().find(kind);
  if (it == steps().end()) run.fail("unknown step kind '" + kind + "'");
  it->second(run, kv.second);
}

void writeStore(engine::Runtime& rt, const YAML::Node& pairs) {
  for (const auto& kv : pairs) {
    const std::string key = kv.first.Scalar();
    long long number = 0;
    // yaml-cpp gives a quoted scalar the tag "!". That keeps "5" a text, while a plain 5 is stored
    // as an integer.
    const bool quoted = kv.second.Tag() == "!";
    // A plain whole number outside the 32-bit range, such as 3000000000, falls through to the next
    // branch and is stored as text.
    if (!quoted && YAML::convert<long long>::decode(kv.second, number) && number >= INT32_MIN && number <= INT32_MAX)
      rt.store().setInt(key, static_cast<int>(number));
    else if (kv.second.IsScalar())
      rt.store().setString(key, kv.second.Scalar());
    else
      throw StepFailed("store value for '" + key + "' must be a number or a text");
  }
}

int runScript(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
              std::ostream& err) {
  Header header;
  YAML::Node doc;
  try {
    // A script that cannot be read, or that has no content folder, ends the run with 2 before a
    // runtime is built.
    doc = engine::readYamlFile(script, kMaxScriptBytes);
    header = readHeader(script, doc, options);
    if (header.content.empty()) throw ScriptError("no content folder: give --content or 'content:' in the script");
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return 2;
  }

  try {
    engine::Runtime rt({.contentDir = header.content, .dataDir = options.dataDir,
                        .saveProgress = options.saveProgress, .seed = header.seed, .settings = options.settings});
    ScriptRun run(rt, out, options.events);
    // Attached before the store is opened, so that log lines written during that step become
    // events too.
    rt.log().setListener([&run](const engine::LogLine& line) {
      // Indexed by the numeric value of the log level, so the order must follow that of
      // engine::LogLevel.
      static constexpr const char* levels[] = {"info", "warning", "error"};
      run.event("log", {{"level", levels[static_cast<int>(line.level)]}, {"text", line.text}});
    });
    if (!openStoreAtStart(rt, err)) return kStoreUnavailable;
    // Date, store values and coins are set before the start scene loads, so its objects find them
    // in place. They need the opened store, so this stays below openStoreAtStart.
    if (header.date) rt.clock().set(*header.date);
    if (!header.store.IsNull()) writeStore(rt, header.store);
    if (header.coins) rt.wallet().set(*header.coins);
    const std::string start = header.start.empty() ? rt.content().firstScene() : header.start;
    rt.loadSceneNow(start);

    // The first step that throws ends the run with 1, and the steps after it are not tried.
    // Messages count steps from 1.
    for (size_t i = 0; i < header.steps.size(); ++i) {
      const YAML::Node step = header.steps[i];
      try {
        runStep(run, step);
      } catch (const StepFailed& f) {
        err << "step " << i + 1 << " (" << at(script, step) << ") failed: " << f.what() << "\n";
        run.event("failed", {{"step", std::to_string(i + 1)}, {"message", f.what()}});
        return 1;
      } catch (const engine::LoadError& e) {
        err << "step " << i + 1 << " (" << at(script, step) << ") failed: " << e.what() << "\n";
        return 1;
      } catch (const std::exception& e) {
        err << "step " << i + 1 << " (" << at(script, step) << ") failed: " << e.what() << "\n";
        return 1;
      }
    }
    run.event("passed", {{"steps", std::to_string(header.steps.size())}});
    return 0;
  } catch (const std::exception& e) {
    err << script.string() << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace sniper::app
