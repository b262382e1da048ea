// The `screenshot: NAME` step: a window run saves what the player sees as NAME.png in its
// screenshot folder. Headless there is nothing to see and the step does nothing, so one
// script plays both ways.
#include <algorithm>
#include <cctype>

#include "script_runner.h"

namespace sniper::app {

namespace {

constexpr size_t kMostNameLength = 64;

// A plain file name: letters, digits, '-', '_' and '.', not starting with '.', so that a
// script cannot write outside the screenshot folder.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > kMostNameLength || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

void screenshotStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar() || !plainName(v.Scalar()))
    run.fail("screenshot needs a plain name (letters, digits, '-', '_', '.', up to " +
             std::to_string(kMostNameLength) + "), found " + show(v));
  run.event("screenshot", {{"name", v.Scalar()}, {"saved", run.front() ? "true" : "false"}});
  if (run.front()) run.front()->screenshot(run.runtime(), v.Scalar());
}

[[maybe_unused]] const bool registered = [] {
  registerStep("screenshot", screenshotStep);
  return true;
}();

}  // namespace

}  // namespace sniper::app
