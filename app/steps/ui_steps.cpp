// Script steps and expectations on the user interface: pressing buttons, reading texts,
// interactable flags and fill amounts.
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

// A click on an inactive, disabled or non-interactable button does nothing, as on the phone.
void pressStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar()) run.fail("press needs an object path, found " + show(v));
  run.componentOf<ui::Button>(v.Scalar(), "button").click();
}

template <class Check>
void eachPath(ScriptRun& run, const YAML::Node& v, const char* what, Check check) {
  if (!v.IsMap()) run.fail(std::string(what) + " needs a map of object paths to values, found " + show(v));
  for (const auto& kv : v) check(kv.first.Scalar(), kv.second);
}

void expectText(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "text", [&](const std::string& path, const YAML::Node& want) {
    const std::string& got = run.componentOf<ui::Text>(path, "text field").text();
    if (!want.IsScalar() || got != want.Scalar()) run.fail("text of " + path, show(want), "\"" + got + "\"");
  });
}

void expectInteractable(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "interactable", [&](const std::string& path, const YAML::Node& want) {
    bool expected = false;
    if (!YAML::convert<bool>::decode(want, expected)) run.fail("interactable needs true or false for " + path);
    const bool got = run.componentOf<ui::Button>(path, "button").interactable();
    if (got != expected) run.fail("interactable " + path, expected ? "true" : "false", got ? "true" : "false");
  });
}

void expectFill(ScriptRun& run, const YAML::Node& v) {
  eachPath(run, v, "fill", [&](const std::string& path, const YAML::Node& want) {
    double expected = 0;
    if (!YAML::convert<double>::decode(want, expected)) run.fail("fill needs a number for " + path);
    const float got = run.componentOf<ui::Image>(path, "image").fillAmount();
    if (std::abs(got - expected) > 0.001) run.fail("fill of " + path, show(want), std::to_string(got));
  });
}

[[maybe_unused]] const bool registered = [] {
  registerStep("press", pressStep);
  registerExpectation("text", expectText);
  registerExpectation("interactable", expectInteractable);
  registerExpectation("fill", expectFill);
  return true;
}();

}  // namespace

}  // namespace sniper::app
