/*
 * Plays a YAML script against a game runtime and reports the outcome as a message, optional JSON
 * event lines and an exit code. runScript first reads and checks the whole document, then builds
 * the data folder, the runtime and the ScriptRun, applies the presets, loads the start scene and
 * hands the steps one by one to runStep. runStep finds the handler in a table filled by
 * registerStep, and handlers use ScriptRun to find objects, advance frames and check expectations.
 * A handler fails its step by throwing, which runScript turns into the exit code. Handlers must be
 * registered before runScript is called, because kinds are checked against the tables before
 * anything plays.
 */
#include "script_runner.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "platform/engine/content.h"
#include "platform/engine/json_text.h"
#include "platform/engine/registry.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "data_folder.h"
#include "played_ads.h"
#include "store_start.h"

namespace sniper::app {

namespace {

// Absorbs rounding in summed frame times: sixty frames of 1/60 s may add up to slightly less than
// 1, and without this slack a wait of 1 s would then run a 61st frame.
constexpr double kTimeEpsilon = 1e-9;
// 1,048,576 bytes, handed to readYamlFile as its size limit.
constexpr size_t kMaxScriptBytes = 1u << 20;

// The table is built on the first call, so a registration made while another source file's static
// variables are initialised still finds it constructed.
std::map<std::string, StepHandler, std::less<>>& stepTable() {
  static std::map<std::string, StepHandler, std::less<>> table;
  return table;
}
std::map<std::string, StepHandler, std::less<>>& expectations() {
  static std::map<std::string, StepHandler, std::less<>> table;
  return table;
}

// The keys come out sorted, as the map holds them.
std::vector<std::string> keysOf(const std::map<std::string, StepHandler, std::less<>>& table) {
  std::vector<std::string> out;
  for (const auto& [key, handler] : table) out.push_back(key);
  return out;
}
std::vector<std::string> expectationKeys() { return keysOf(expectations()); }

}  // namespace

// A second handler for the same kind replaces the first. The constant result lets a call
// initialise a static variable, which is a way to register before main starts.
bool registerStep(std::string kind, StepHandler handler) {
  stepTable()[std::move(kind)] = std::move(handler);
  return true;
}

bool registerExpectation(std::string key, StepHandler handler) {
  expectations()[std::move(key)] = std::move(handler);
  return true;
}

// `json` holds finished JSON, quotes included, so writeEvent can print it unchanged.
EventValue::EventValue(std::string_view text) : json(engine::jsonQuoted(text)) {}

// Twelve significant digits without trailing zeros: 2.50 becomes 2.5, and a whole number keeps its
// digits up to twelve of them; 1234567890123 would come out as 1.23456789012e+12.
std::string EventValue::numberText(double number) {
  if (!std::isfinite(number)) return "null";  // JSON has no NaN or infinity
  std::ostringstream s;
  s << std::setprecision(12) << number;
  return s.str();
}

input::InputConfig inputConfig(const engine::Runtime& rt) {
  input::InputConfig config;
  config.nightVisionCall = rt.settings().text("window_night_vision_call");
  config.speedUpCall = rt.settings().text("window_speed_up_call");
  return config;
}

ScriptRun::ScriptRun(engine::Runtime& rt, std::ostream& out, bool events, const std::filesystem::path& script,
                     ScriptFront* front)
    : rt_(rt), context_(rt), out_(out), events_(events), front_(front), input_(rt, inputConfig(rt)) {
  // Only the file name is kept, without its folder; it is empty when no script was given.
  context_.file = script.filename().string();
  if (front_) input_.setScreen(front_->screen());
}

void ScriptRun::fail(const std::string& what, const std::string& expected, const std::string& found) const {
  throw StepFailed(what + ": expected " + expected + ", found " + found);
}

void ScriptRun::fail(const std::string& message) const { throw StepFailed(message); }

// A badly written path is reported as such before the search, so it isn't mistaken for a missing
// object. Since fail never returns, the function needs no return after it.
engine::GameObject& ScriptRun::object(const std::string& path) {
  if (const std::string mistake = engine::pathMistake(path); !mistake.empty()) fail("'" + path + "': " + mistake);
  if (engine::GameObject* o = rt_.findByPath(path)) return *o;
  fail("no object at " + path + " in scene " + rt_.sceneName());
}

// For "/Gun#Light[1]" the path is "/Gun", the type "Light" and `wanted` 1, which picks the second
// live Light on the object. Without an index `wanted` stays 0, the first one.
engine::Component& ScriptRun::component(const std::string& ref) {
  const size_t hash = ref.find('#');
  if (hash == std::string::npos) fail("'" + ref + "' names no component: write /Path#Type");
  std::string type = ref.substr(hash + 1);
  // "#Type[n]": the n-th (0-based) component of that type on the object.
  size_t wanted = 0;
  if (const size_t open = type.find('['); open != std::string::npos) {
    // For "Light[1]" `open` is 5 and the size 8, so one character is taken, "1". For "Light[" the
    // length wraps round to a huge number, substr returns an empty text and the check below
    // rejects it.
    const std::string index = type.substr(open + 1, type.size() - open - 2);
    // At most nine digits get through, so the largest index is 999999999 and stoul can't overflow.
    if (type.back() != ']' || index.empty() || index.size() > 9 || index.find_first_not_of("0123456789") != std::string::npos)
      fail("'" + ref + "': write #Type or #Type[n] with n a whole number");
    wanted = std::stoul(index);
    type.resize(open);
  }
  const std::string path = ref.substr(0, hash);
  std::vector<std::string> present;
  size_t seen = 0;
  for (const auto& c : object(path).components()) {
    if (c->destroyed()) continue;
    present.emplace_back(c->typeName());
    // The count goes up only on a type match, because && skips the right side otherwise. With
    // `wanted` 1, the first match compares 0 and the second compares 1 and is returned.
    if (c->typeName() == type && seen++ == wanted) return *c;
  }
  // Tells an index that is too high from a type the object doesn't have at all; only the second
  // case gets a suggestion from the types present.
  if (seen > 0) fail(path + " has " + std::to_string(seen) + " " + type + " component(s), no [" + std::to_string(wanted) + "]");
  fail("no component " + type + " on " + path + engine::closestOf(type, present));
}

void ScriptRun::expect(const std::string& key, const YAML::Node& value) {
  auto it = expectations().find(key);
  if (it == expectations().end()) fail("unknown expectation '" + key + "'" + engine::closestOf(key, expectationKeys()));
  it->second(*this, value);
}

// Within one scene the set only grows: a destroyed object's path stays in it, which is what lets
// seen() answer for objects that are gone. It is emptied when the scene's name changes.
void ScriptRun::noteObjects() {
  if (seenScene_ != rt_.sceneName()) {
    seen_.clear();
    seenScene_ = rt_.sceneName();
  }
  // Paths as GameObject::path() writes them: a same-named sibling's [n] counts live ones only.
  std::vector<std::pair<const engine::ObjectList*, std::string>> pending{{&rt_.roots(), ""}};
  while (!pending.empty()) {
    // Copied, not referenced, because pop_back and the later emplace_back would leave a reference
    // into the vector dangling.
    const auto [objects, parent] = pending.back();
    pending.pop_back();
    std::map<std::string_view, size_t> named;
    for (const auto& o : *objects) {
      if (o->destroyed()) continue;
      const size_t index = named[o->name()]++;
      // Three live siblings named Bird become /Bird, /Bird[1] and /Bird[2]; the first carries no
      // index.
      std::string path = parent + "/" + o->name() + (index > 0 ? "[" + std::to_string(index) + "]" : "");
      // Has to come before the insert below, which moves `path` away.
      if (!o->children().empty()) pending.emplace_back(&o->children(), path);
      seen_.insert(std::move(path));
    }
  }
}

bool ScriptRun::seen(const std::string& path) const {
  // After a scene change the noted paths belong to the old scene, so the answer is false until
  // noteObjects runs again.
  return seenScene_ == rt_.sceneName() && seen_.count(path) > 0;
}

// The whole count is checked before the first frame, so a refused number leaves the game where it
// was.
void ScriptRun::frames(int count) {
  if (count < 0 || count > kMaxStepFrames)
    fail("frames needs a whole number of frames from 0 to " + std::to_string(kMaxStepFrames) + ", found " +
         std::to_string(count));
  for (int i = 0; i < count; ++i) rt_.step();
}

namespace {

// Six significant digits without padding, so 0.5 prints as "0.5" and 3600 as "3600".
std::string seconds(double s) {
  std::ostringstream out;
  out << std::setprecision(6) << s;
  return out.str();
}

// "12.35": game time in a run's summary.
std::string gameSeconds(double s) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << s;
  return out.str();
}

}  // namespace

// Steps frames until enough scaled time has gone by. At 60 frames a second a wait of 0.05 s takes
// 3 frames at time scale 1 and 6 at scale 0.5.
void ScriptRun::waitScaled(double wanted) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(wanted >= 0 && wanted <= kMaxWaitSeconds))
    fail("wait needs seconds from 0 to " + seconds(kMaxWaitSeconds) + ", found " + seconds(wanted));
  const double start = rt_.time().time();
  // The time is tested before the frame limit, so a wait that completes on exactly the last
  // allowed frame still passes. At time scale 0 the time never moves and only the limit ends the
  // loop.
  for (int frame = 0; rt_.time().time() - start + kTimeEpsilon < wanted; ++frame) {
    if (frame == kMaxStepFrames)
      fail("wait " + seconds(wanted) + " s", "game time to pass within " + std::to_string(kMaxStepFrames) + " frames",
           seconds(rt_.time().time() - start) + " s at time scale " + seconds(rt_.time().timeScale()));
    rt_.step();
  }
}

// Counts no frames, unlike waitScaled: the range check alone bounds it, as 3600 s at 60 frames a
// second is 216,000 frames.
void ScriptRun::waitReal(double wanted) {
  if (!(wanted >= 0 && wanted <= kMaxWaitSeconds))
    fail("wait_real needs seconds from 0 to " + seconds(kMaxWaitSeconds) + ", found " + seconds(wanted));
  const double start = rt_.time().realtime();
  while (rt_.time().realtime() - start + kTimeEpsilon < wanted) rt_.step();
}

namespace {

// Stands apart from ScriptRun so that a failure before any run exists can be written in the same
// form. Values are inserted as they are and must already be valid JSON.
void writeEvent(std::ostream& out, uint64_t frame, double time, std::string_view kind, const EventFields& fields) {
  out << "{\"frame\":" << frame << ",\"time\":" << EventValue::numberText(time)
      << ",\"event\":" << engine::jsonQuoted(kind);
  for (const auto& [key, value] : fields) out << "," << engine::jsonQuoted(key) << ":" << value.json;
  out << "}\n";
}

}  // namespace

void ScriptRun::event(std::string_view kind, const EventFields& fields) {
  if (events_) writeEvent(out_, rt_.time().frameCount(), rt_.time().time(), kind, fields);
}

namespace {

// The parts of a script read before its steps.
struct Header {
  std::filesystem::path content;
  uint64_t seed = 0;
  std::optional<engine::DateTime> date;
  // A default node is null, which stands for "no store given"; `steps` below works the same way.
  YAML::Node store;
  // Optional because 0 is a real amount: without a value the wallet is left alone, while 0 sets it
  // to 0.
  std::optional<int> coins;
  // Empty means the content's first scene.
  std::string start;
  YAML::Node steps;
  engine::Settings::Overrides settings;  // the script's, under the command line's
};

// A malformed script (exit code 2), with its file and line in the message.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(const std::string& message, int line) : std::runtime_error(message), line(line) {}
  int line;  // 1-based; 0 when unknown
};

int lineOf(const YAML::Node& n) { return n.IsDefined() && n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

std::string at(const std::filesystem::path& file, const YAML::Node& n) {
  return file.filename().string() + ":" + std::to_string(lineOf(n));
}

[[noreturn]] void malformed(const std::filesystem::path& file, const YAML::Node& n, const std::string& message) {
  throw ScriptError(at(file, n) + ": " + message, lineOf(n));
}

std::string headerText(const std::filesystem::path& file, const YAML::Node& doc, const char* key) {
  const YAML::Node v = doc[key];
  if (!v.IsScalar()) malformed(file, v, std::string("'") + key + "' needs a text, found " + show(v));
  return v.Scalar();
}

long long headerNumber(const std::filesystem::path& file, const YAML::Node& doc, const char* key, long long min,
                       long long max) {
  // `doc` is const, so looking up a missing key gives an undefined node and doesn't add the key to
  // the document.
  const YAML::Node v = doc[key];
  const std::optional<long long> n = decimal(v);
  if (!n || *n < min || *n > max)
    malformed(file, v, std::string("'") + key + "' needs a whole number from " + std::to_string(min) + " to " +
                           std::to_string(max) + ", found " + show(v));
  return *n;
}

// The script's `settings`: keys of the settings table with fitting plain values.
engine::Settings::Overrides headerSettings(const std::filesystem::path& file, const YAML::Node& map) {
  if (!map.IsMap()) malformed(file, map, "'settings' is a map of setting keys to values");
  std::vector<std::string> keys;
  // The names are collected only for the suggestion after a mistyped key.
  for (const engine::SettingRow& row : engine::settingsTable()) keys.emplace_back(row.name);
  engine::Settings::Overrides out;
  for (const auto& kv : map) {
    const std::string key = kv.first.Scalar();
    const engine::SettingRow* row = engine::findSetting(key);
    if (!row) malformed(file, kv.first, "unknown setting '" + key + "'" + engine::closestOf(key, keys));
    if (!kv.second.IsScalar()) malformed(file, kv.second, "setting " + key + " takes " + engine::describeRange(*row));
    if (const std::string why = engine::checkSetting(*row, kv.second.Scalar()); !why.empty())
      malformed(file, kv.second, "setting " + key + " " + why);
    out.emplace(key, kv.second.Scalar());
  }
  return out;
}

// Sources are applied from weakest to strongest, each overwriting the one before: the default
// folder, the script, then the command line. Unknown keys are refused first, so a mistyped key
// isn't silently ignored.
Header readHeader(const std::filesystem::path& file, const YAML::Node& doc, const ScriptOptions& options) {
  static const std::vector<std::string> known = {"content", "seed", "date", "store", "coins", "start", "settings", "steps"};
  if (!doc.IsMap()) throw ScriptError(file.filename().string() + ": a script is a map with 'steps'", 0);
  for (const auto& kv : doc) {
    const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : show(kv.first);
    if (std::find(known.begin(), known.end(), key) == known.end())
      malformed(file, kv.first, "unknown key '" + key + "'" + engine::closestOf(key, known));
  }
  Header h;
  h.content = options.contentDir;
  // A relative folder is taken from the script's own folder, not the working directory: `../game`
  // in scripts/a.yaml means scripts/../game. An absolute path replaces the prefix.
  if (doc["content"]) h.content = file.parent_path() / headerText(file, doc, "content");
  if (options.content) h.content = *options.content;
  // The upper limit is INT64_MAX although the field is unsigned, because the number is read as a
  // long long.
  if (doc["seed"]) h.seed = static_cast<uint64_t>(headerNumber(file, doc, "seed", 0, INT64_MAX));
  if (options.seed) h.seed = *options.seed;
  if (doc["date"]) {
    h.date = engine::DeviceClock::parse(headerText(file, doc, "date"));
    if (!h.date) malformed(file, doc["date"], "'date' needs a date \"YYYY-MM-DD HH:MM\", found " + show(doc["date"]));
  }
  // The test is needed because assigning the node of a missing key would throw. An empty `store:`
  // is defined but null, and so counts as not given.
  if (doc["store"]) h.store = doc["store"];
  if (!h.store.IsNull() && !h.store.IsMap()) malformed(file, h.store, "'store' is a map of keys to values");
  if (doc["coins"]) h.coins = static_cast<int>(headerNumber(file, doc, "coins", INT32_MIN, INT32_MAX));
  if (doc["start"]) h.start = headerText(file, doc, "start");
  if (doc["steps"]) h.steps = doc["steps"];
  if (!h.steps.IsNull() && !h.steps.IsSequence()) malformed(file, h.steps, "'steps' is a list");
  if (doc["settings"]) h.settings = headerSettings(file, doc["settings"]);
  // insert_or_assign replaces what the script set, which gives the command line the last word.
  for (const auto& [key, value] : options.settings) h.settings.insert_or_assign(key, value);
  if (h.content.empty()) throw ScriptError(file.filename().string() + ": no content folder: give --content or 'content:' in the script", 0);
  if (!std::filesystem::is_directory(h.content))
    malformed(file, doc["content"], "no content folder at " + h.content.string());
  return h;
}

// Every text of the script (keys, names, values) is UTF-8, so that no name is read as another.
void checkTexts(const std::filesystem::path& file, const YAML::Node& doc) {
  // Walks the tree with its own stack instead of recursion. Nodes come off the end, so among
  // several bad texts the one reported needn't be the first in the file.
  std::vector<YAML::Node> pending{doc};
  while (!pending.empty()) {
    const YAML::Node n = pending.back();
    pending.pop_back();
    if (n.IsScalar() && !validUtf8(n.Scalar())) malformed(file, n, show(n) + " is not valid UTF-8 text");
    if (n.IsSequence())
      for (const auto& item : n) pending.push_back(item);
    if (n.IsMap())
      for (const auto& kv : n) pending.insert(pending.end(), {kv.first, kv.second});
  }
}

// Every step is a map with one key, a known kind; an `expect` names known expectations.
// Checked before the first step runs, so a typo never plays half a script.
void checkStepKinds(const std::filesystem::path& file, const YAML::Node& steps) {
  for (const auto& step : steps) {
    if (!step.IsMap() || step.size() != 1) malformed(file, step, "a step is a map with exactly one key, its kind");
    const auto kv = *step.begin();
    const std::string kind = kv.first.Scalar();
    if (!stepTable().count(kind))
      malformed(file, kv.first, "unknown step kind '" + kind + "'" + engine::closestOf(kind, keysOf(stepTable())));
    // Expectations sit directly under `expect`, and under the `expect` key of a `wait_until`.
    // Other kinds give a null node, which is no map and is skipped.
    const YAML::Node checks = kind == "expect" ? kv.second : kind == "wait_until" && kv.second.IsMap() ? kv.second["expect"] : YAML::Node();
    // IsDefined comes first because IsMap throws on the node of a missing key, as with a
    // `wait_until` that has no `expect`.
    if (checks.IsDefined() && checks.IsMap())
      for (const auto& check : checks)
        if (!expectations().count(check.first.Scalar()))
          malformed(file, check.first, "unknown expectation '" + check.first.Scalar() + "'" +
                                           engine::closestOf(check.first.Scalar(), expectationKeys()));
  }
}

}  // namespace

// The runner checks every step's kind before the first one runs; the monkey's steps are its own.
void runStep(ScriptRun& run, const YAML::Node& step) {
  if (!step.IsMap() || step.size() != 1) run.fail("a step is a map with exactly one key, its kind");
  const auto kv = *step.begin();
  const std::string kind = kv.first.Scalar();
  const auto it = stepTable().find(kind);
  if (it == stepTable().end()) run.fail("unknown step kind '" + kind + "'");
  // Done before the handler, so that an object destroyed by this very step has been noted while it
  // was alive.
  run.noteObjects();
  try {
    it->second(run, kv.second);
  } catch (const YAML::InvalidNode& e) {
    // The YAML reader's "invalid node; first invalid key: "target"" means a key the step needs.
    const std::string what = e.what();
    // The key is what lies between the first and the last quote, here the six letters of target. A
    // message without quotes gives an empty key.
    const size_t quote = what.find('"');
    const std::string key = quote == std::string::npos ? "" : what.substr(quote + 1, what.rfind('"') - quote - 1);
    run.fail(kind + " needs the key '" + key + "'");
  }
}

std::optional<int> storedInteger(const std::string& key, const YAML::Node& value) {
  const std::optional<long long> n = decimal(value);
  if (!n) return std::nullopt;
  // 3000000000 is a decimal number above the limit, so it throws and isn't quietly stored as a
  // string.
  if (*n < INT32_MIN || *n > INT32_MAX)
    throw StepFailed("store value for '" + key + "' is " + value.Scalar() +
                     ", outside the stored integers' range (-2147483648 to 2147483647); quote it to store a string");
  return static_cast<int>(*n);
}

// Pairs are written one at a time, so those before a refused pair are already in the store when
// this throws.
void writeStore(engine::Runtime& rt, const YAML::Node& pairs) {
  for (const auto& kv : pairs) {
    const std::string key = kv.first.Scalar();
    if (const std::optional<int> number = storedInteger(key, kv.second))
      rt.store().setInt(key, *number);
    else if (kv.second.IsScalar())
      rt.store().setString(key, kv.second.Scalar());
    else
      throw StepFailed("store value for '" + key + "' must be a number or a text, found " + show(kv.second));
  }
}

int runScript(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
              std::ostream& err) {
  const std::string file = script.filename().string();
  // The one way a run ends badly: the message on standard error and, with --events, a
  // "failed" event naming the script's file and line.
  auto failed = [&](int code, const std::string& message, int line, std::optional<size_t> step, uint64_t frame,
                    double time) {
    err << message << "\n";
    if (options.events) {
      EventFields fields = {{"file", file}, {"line", line}};
      // Only a failure while playing has a step number; errors in reading or setting up leave the
      // field out.
      if (step) fields.emplace_back("step", *step);
      fields.emplace_back("message", message);
      // Calls writeEvent directly because `run` doesn't exist yet when reading or setup fails.
      writeEvent(out, frame, time, "failed", fields);
    }
    return code;
  };

  Header header;
  try {
    if (!std::filesystem::is_regular_file(script))
      throw ScriptError(script.string() + ": no such script file", 0);
    const YAML::Node doc = engine::readYamlFile(script, kMaxScriptBytes);
    checkTexts(script, doc);
    header = readHeader(script, doc, options);
    // Comes last because it needs the steps that readHeader has picked out and found to be a list.
    checkStepKinds(script, header.steps);
  } catch (const ScriptError& e) {
    // This handler must stay ahead of the std::exception one, which would also catch a ScriptError
    // and lose its line.
    return failed(2, e.what(), e.line, std::nullopt, 0, 0);
  } catch (const engine::LoadError& e) {
    return failed(2, e.what(), 0, std::nullopt, 0, 0);  // names the file and line itself
  } catch (const std::exception& e) {
    return failed(2, file + ": " + e.what(), 0, std::nullopt, 0, 0);
  }

  // Declared before the runtime and therefore destroyed after it, so the folder object outlives
  // everything that works in it.
  std::optional<DataFolder> data;
  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<ScriptRun> run;
  // The log listener writes into `run`, and tearing the runtime down still logs (a banner shown
  // at the end is destroyed then): the listener goes first, before `run` and the runtime.
  struct ListenerOff {
    // A reference to the pointer, since the runtime is only created further down; if that never
    // happens the pointer is still null and the destructor does nothing.
    std::unique_ptr<engine::Runtime>& rt;
    ~ListenerOff() {
      if (rt) rt->log().setListener(nullptr);
    }
  } listenerOff{rt};
  try {
    data.emplace(options.dataDir, options.freshDataDir, options.saveProgress);
    rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{
        .contentDir = header.content, .dataDir = data->path(), .saveProgress = options.saveProgress,
        .seed = header.seed, .settings = header.settings});
    run = std::make_unique<ScriptRun>(*rt, out, options.events, script, options.front);
    rt->log().setListener([&run](const engine::LogLine& line) {
      // Indexed by the numeric value of the level, so the order must match that of LogLevel,
      // starting at 0.
      static constexpr const char* levels[] = {"info", "warning", "error"};
      run->event("log", {{"level", levels[static_cast<int>(line.level)]}, {"text", line.text}});
    });
    if (!openStoreAtStart(*rt, err)) return kExitStoreUnavailable;
    // False because a script plays here and no person does, so `auto` leaves the ads off.
    if (adsPlayed(*rt, false)) playAds(*rt);
    // The date, store values and coins are set before the scene loads, so that its objects start
    // with them in place.
    if (header.date) rt->clock().set(*header.date);
    if (!header.store.IsNull()) writeStore(*rt, header.store);
    if (header.coins) rt->wallet().set(*header.coins);
    rt->loadSceneNow(header.start.empty() ? rt->content().firstScene() : header.start);
  } catch (const ScriptError& e) {
    return failed(2, e.what(), e.line, std::nullopt, 0, 0);
  } catch (const std::exception& e) {
    // The content, the start scene or a preset could not be set up: the script cannot start.
    return failed(2, file + ": " + e.what(), 0, std::nullopt, 0, 0);
  }

  for (size_t i = 0; i < header.steps.size(); ++i) {
    const YAML::Node step = header.steps[i];
    try {
      runStep(*run, step);
      // Inside the try block, so an exception from the front counts as a failure of this step and
      // a stop request is handled as one.
      if (options.front) options.front->show(*rt);
    } catch (const engine::StopRequested& stop) {
      // The run so far, then the stop itself: what was played is kept as a finished run's is.
      const double played = rt->time().time();
      run->event("stopped", {{"file", file}, {"step", i + 1}, {"signal", stop.name()}, {"game_time", played}});
      if (!options.events)
        out << file << ": stopped at step " << i + 1 << " of " << header.steps.size() << ", "
            << gameSeconds(played) << " s of game time\n";
      return stoppedBy(stop, *rt, err);
    } catch (const std::exception& e) {
      const std::string message = "step " + std::to_string(i + 1) + " (" + at(script, step) + ") failed: " + e.what();
      // The argument is evaluated first: the failure is reported, then saving is finished with
      // exit code 1 handed in. Returning here skips the remaining steps.
      return finishSaving(*rt, failed(kExitFailure, message, lineOf(step), i + 1, rt->time().frameCount(), rt->time().time()),
                          err);
    }
  }
  // Reached only when no step failed or was stopped; a script without steps gets here too and
  // passes.
  if (options.front) options.front->finished(*rt);
  const double played = rt->time().time();
  run->event("passed", {{"file", file}, {"steps", header.steps.size()}, {"game_time", played}});
  if (!options.events)
    out << file << ": passed, " << header.steps.size() << " steps, " << gameSeconds(played) << " s of game time\n";
  // The result of finishSaving is what the caller gets, so saving is settled before a pass is
  // returned.
  return finishSaving(*rt, kExitSuccess, err);
}

}  // namespace sniper::app
