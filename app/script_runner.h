#pragma once
// Scripted play: one script drives one fresh headless runtime through its steps and checks
// expectations. The first failing step ends the run with a message naming the step, its line,
// what was expected and what was found.
//
// Step kinds and expectation keys are registered by name, each beside its handler, so the
// issues that add game systems add their own (ads, shoot, ...) without touching the runner.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/settings.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/input/input_layer.h"
#include "value_match.h"

namespace sniper::app {

// A front that shows the game while a script plays it (the window). Headless runs have none.
class ScriptFront {
 public:
  virtual ~ScriptFront() = default;
  // Shows the game as it is now; called after every step.
  virtual void show(engine::Runtime& rt) = 0;
  // Saves what the player sees now as the picture `name` (a plain file name, no folder).
  virtual void screenshot(engine::Runtime& rt, const std::string& name) = 0;
  // The screen in design units, where the input steps press.
  virtual engine::Vec2 screen() const { return {ui::kDesignWidth, ui::kDesignHeight}; }
  // Called once every step has passed, with the runtime as the script left it.
  virtual void finished(engine::Runtime&) {}
};

// What the command line gives. An option given there overrides the script's header.
struct ScriptOptions {
  std::filesystem::path contentDir;                // used when neither the script nor --content names one
  std::optional<std::filesystem::path> content;    // --content: overrides the script's
  std::filesystem::path dataDir;     // kept; empty: a fresh temporary folder, removed at the end
  bool freshDataDir = false;         // --keep-data: dataDir must be new (absent or empty)
  bool saveProgress = true;          // false (--no-save): the store lives in memory
  std::optional<uint64_t> seed;      // overrides the script's seed
  bool events = false;               // print what happens as JSON lines
  engine::Settings::Overrides settings;  // `--set KEY=VALUE`
  ScriptFront* front = nullptr;          // what shows the run, if anything
};

// The most frames one step may advance: an hour of real time at 60 frames a second. Longer
// waits, and waits that a tiny time scale would stretch beyond it, fail instead of running on.
inline constexpr int kMaxStepFrames = 216'000;
// The longest `wait` and `wait_real`, in seconds.
inline constexpr double kMaxWaitSeconds = 3600;

// One value of an event line: a text (written as a JSON string) or a number (a JSON number).
struct EventValue {
  EventValue(std::string_view text);
  EventValue(const std::string& text) : EventValue(std::string_view(text)) {}
  EventValue(const char* text) : EventValue(std::string_view(text)) {}
  template <class N>
    requires std::is_arithmetic_v<N>
  EventValue(N number) : json(numberText(static_cast<double>(number))) {}
  static std::string numberText(double number);
  std::string json;
};
using EventFields = std::vector<std::pair<std::string, EventValue>>;

class ScriptRun {
 public:
  ScriptRun(engine::Runtime& rt, std::ostream& out, bool events, const std::filesystem::path& script = {},
            ScriptFront* front = nullptr);

  engine::Runtime& runtime() { return rt_; }
  engine::LiveContext& context() { return context_; }
  // The front showing this run, or null headless.
  ScriptFront* front() const { return front_; }
  // The person's input: presses, keys and text through the interface's hit test.
  input::InputLayer& input() { return input_; }
  // Ends the step: "<what>: expected <expected>, found <found>".
  [[noreturn]] void fail(const std::string& what, const std::string& expected, const std::string& found) const;
  [[noreturn]] void fail(const std::string& message) const;

  // The live object at `path`, or a failed step naming the path.
  engine::GameObject& object(const std::string& path);
  // The component named by "/Path#Type" (or the first of type T on "/Path"), or a failed step.
  engine::Component& component(const std::string& ref);
  template <class T>
  T& componentOf(const std::string& path, std::string_view typeLabel);

  // Advances whole frames, at most kMaxStepFrames; stops early never.
  void frames(int count);
  // Advances until `seconds` (0 to kMaxWaitSeconds) of scaled (or real) time have passed.
  // Fails when that takes more than kMaxStepFrames frames (a time scale near 0).
  void waitScaled(double seconds);
  void waitReal(double seconds);

  // Checks one expectation key (scene, active, text, ...); an unknown key fails the step.
  void expect(const std::string& key, const YAML::Node& value);

  // Remembers the path of every live object of the scene (runStep calls it before each step),
  // so that a check can tell an object destroyed since from a path that never named one.
  void noteObjects();
  // Whether an object was at `path` in the running scene when objects were last noted.
  bool seen(const std::string& path) const;

  // Writes one JSON line when --events is on: {"frame":..,"time":..,"event":kind,...fields}.
  void event(std::string_view kind, const EventFields& fields);

 private:
  engine::Runtime& rt_;
  engine::LiveContext context_;
  std::ostream& out_;
  bool events_;
  ScriptFront* front_;
  std::string seenScene_;
  std::unordered_set<std::string> seen_;
  input::InputLayer input_;
};

// The input layer's settings: which calls night vision and the speed-up make.
input::InputConfig inputConfig(const engine::Runtime& rt);

// A step kind or expectation key: gets the run and the step's value.
using StepHandler = std::function<void(ScriptRun&, const YAML::Node& value)>;
bool registerStep(std::string kind, StepHandler handler);
bool registerExpectation(std::string key, StepHandler handler);

// Reads and plays a script. Returns 0 when every step passed, 1 at the first failure (the
// message goes to `err`), 2 when the script itself is malformed, 3 when the data folder
// cannot be opened.
int runScript(const std::filesystem::path& script, const ScriptOptions& options, std::ostream& out,
              std::ostream& err);

// Plays one step, a map with one key, its kind; a failure throws StepFailed.
void runStep(ScriptRun& run, const YAML::Node& step);

// Writes `{key: value}` pairs to the progress store: decimal whole numbers ("42", "-7", "0042")
// as integers, anything else ("0x10", "1.5", a quoted number) as a string. A decimal number
// outside the 32-bit range is refused (StepFailed).
void writeStore(engine::Runtime& rt, const YAML::Node& pairs);
// The integer a store value stands for, by the same rule; nullopt for a string. Throws
// StepFailed for a decimal number outside the 32-bit range.
std::optional<int> storedInteger(const std::string& key, const YAML::Node& value);

// Calls `check(path, expected)` for each entry of a map of object paths to expected values;
// a value that is no such map, or an empty one (it would check nothing), fails the step.
template <class Check>
void eachPath(ScriptRun& run, const YAML::Node& v, const char* what, Check check) {
  if (!v.IsMap() || v.size() == 0) run.fail(std::string(what) + " needs a map of object paths to values, found " + show(v));
  for (const auto& kv : v) {
    if (!kv.first.IsScalar()) run.fail(std::string(what) + " needs object paths as keys, found " + show(kv.first));
    check(kv.first.Scalar(), kv.second);
  }
}

template <class T>
T& ScriptRun::componentOf(const std::string& path, std::string_view typeLabel) {
  engine::GameObject& obj = object(path);
  if (T* t = obj.getComponent<T>()) return *t;
  fail(path + " has no " + std::string(typeLabel));
}

}  // namespace sniper::app
