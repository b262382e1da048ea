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

#include "platform/engine/settings.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"

namespace sniper::app {

struct ScriptOptions {
  std::filesystem::path contentDir;  // used when the script names none
  std::filesystem::path dataDir;     // empty: the per-user data folder
  bool saveProgress = true;          // false (--no-save): the store lives in memory
  std::optional<uint64_t> seed;      // overrides the script's seed
  bool events = false;               // print what happens as JSON lines
  engine::Settings::Overrides settings;  // `--set KEY=VALUE`
};

// A failed step: the runner adds the step number and line.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptRun {
 public:
  ScriptRun(engine::Runtime& rt, std::ostream& out, bool events);

  engine::Runtime& runtime() { return rt_; }
  engine::LiveContext& context() { return context_; }
  // Ends the step: "<what>: expected <expected>, found <found>".
  [[noreturn]] void fail(const std::string& what, const std::string& expected, const std::string& found) const;
  [[noreturn]] void fail(const std::string& message) const;

  // The live object at `path`, or a failed step naming the path.
  engine::GameObject& object(const std::string& path);
  // The component named by "/Path#Type" (or the first of type T on "/Path"), or a failed step.
  engine::Component& component(const std::string& ref);
  template <class T>
  T& componentOf(const std::string& path, std::string_view typeLabel);

  // Advances whole frames; stops early never.
  void frames(int count);
  // Advances until `seconds` of scaled (or real) time have passed. Fails when the game time
  // does not move for an hour of real time (time scale 0).
  void waitScaled(double seconds);
  void waitReal(double seconds);

  // Checks one expectation key (scene, active, text, ...); an unknown key fails the step.
  void expect(const std::string& key, const YAML::Node& value);

  // Writes one JSON line when --events is on: {"frame":..,"time":..,"event":kind,...fields}.
  void event(std::string_view kind, const std::vector<std::pair<std::string, std::string>>& fields);

 private:
  engine::Runtime& rt_;
  engine::LiveContext context_;
  std::ostream& out_;
  bool events_;
};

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

// Writes `{key: value}` pairs to the progress store: whole numbers as integers, anything else
// (or a quoted number) as a string.
void writeStore(engine::Runtime& rt, const YAML::Node& pairs);

// Compares an expected YAML value with an actual one: numbers within 1e-4, strings exactly,
// lists and maps element by element.
bool sameValue(const YAML::Node& expected, const YAML::Node& actual);
std::string show(const YAML::Node& value);

template <class T>
T& ScriptRun::componentOf(const std::string& path, std::string_view typeLabel) {
  engine::GameObject& obj = object(path);
  if (T* t = obj.getComponent<T>()) return *t;
  fail(path + " has no " + std::string(typeLabel));
}

}  // namespace sniper::app
