// The script steps and expectations of the front end and the device around it:
//
//   - back: true                         # the back key pressed and released in one frame
//   - type: { /Canvas/NamePnl/Field: "Ace" }   # text typed into a text field
//   - claim_prize: true                  # claim the calendar's due prize (nothing when none is due)
//   - expect:
//       opened_urls: ["https://example.org"]   # the addresses the device opened, in order
//       quit: true                             # the game asked to quit
//       volume: 0                              # the master volume
//       orientation: LandscapeLeft
//       calendar: { day: 2, claimable: true }  # the calendar's due day and whether it can be claimed

#include "platform/kits/daily_rewards.h"
#include "platform/ui/text.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

bool flag(ScriptRun& run, const YAML::Node& v, const char* what) {
  bool b = false;
  if (!v.IsScalar() || !YAML::convert<bool>::decode(v, b)) run.fail(std::string(what) + " needs true or false, found " + show(v));
  return b;
}

// The one daily-reward calendar of the running scene, active or not.
kits::DailyRewards& calendar(ScriptRun& run) {
  auto* c = run.runtime().findObjectOfType<kits::DailyRewards>(true);
  if (!c) run.fail("the scene has no DailyRewards calendar");
  return *c;
}

void backStep(ScriptRun& run, const YAML::Node& v) {
  if (!flag(run, v, "back")) run.fail("back takes true");
  run.runtime().device().pressBackKey();
  run.frames(1);
}

void typeStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap()) run.fail("type needs a map of text-field paths to texts, found " + show(v));
  for (const auto& kv : v) {
    if (!kv.second.IsScalar()) run.fail("type needs a text for " + kv.first.Scalar());
    run.componentOf<ui::Text>(kv.first.Scalar(), "text field").setText(kv.second.Scalar());
  }
}

void claimPrizeStep(ScriptRun& run, const YAML::Node& v) {
  if (!flag(run, v, "claim_prize")) run.fail("claim_prize takes true");
  calendar(run).claimPrize();
}

void expectOpenedUrls(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsSequence()) run.fail("opened_urls needs a list of addresses, found " + show(v));
  YAML::Node got(YAML::NodeType::Sequence);
  for (const std::string& url : run.runtime().device().openedUrls()) got.push_back(url);
  if (!sameValue(v, got)) run.fail("opened_urls", show(v), show(got));
}

void expectQuit(ScriptRun& run, const YAML::Node& v) {
  const bool want = flag(run, v, "quit");
  const bool got = run.runtime().device().quitRequested();
  if (got != want) run.fail("quit", want ? "true" : "false", got ? "true" : "false");
}

void expectVolume(ScriptRun& run, const YAML::Node& v) {
  const float got = run.runtime().device().masterVolume();
  if (!numberMatches(v, got, 1e-4, "volume")) run.fail("volume", show(v), std::to_string(got));
}

void expectOrientation(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsScalar()) run.fail("orientation needs a name such as LandscapeLeft, found " + show(v));
  const auto got = engine::FieldTraits<engine::ScreenOrientation>::write(run.runtime().device().orientation());
  if (got.Scalar() != v.Scalar()) run.fail("orientation", v.Scalar(), got.Scalar());
}

void expectCalendar(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap()) run.fail("calendar needs { day: n, claimable: true/false }, found " + show(v));
  const kits::DailyRewards& c = calendar(run);
  for (const auto& kv : v) {
    const std::string key = kv.first.Scalar();
    if (key == "day") {
      int want = 0;
      if (!YAML::convert<int>::decode(kv.second, want)) run.fail("calendar's day needs a whole number");
      if (c.dueDay() != want) run.fail("calendar day", std::to_string(want), std::to_string(c.dueDay()));
    } else if (key == "claimable") {
      const bool want = flag(run, kv.second, "calendar's claimable");
      if (c.claimable() != want) run.fail("calendar claimable", want ? "true" : "false", c.claimable() ? "true" : "false");
    } else {
      run.fail("calendar knows day and claimable, not '" + key + "'");
    }
  }
}

[[maybe_unused]] const bool registered = [] {
  registerStep("back", backStep);
  registerStep("type", typeStep);
  registerStep("claim_prize", claimPrizeStep);
  registerExpectation("opened_urls", expectOpenedUrls);
  registerExpectation("quit", expectQuit);
  registerExpectation("volume", expectVolume);
  registerExpectation("orientation", expectOrientation);
  registerExpectation("calendar", expectCalendar);
  return true;
}();

}  // namespace

}  // namespace sniper::app
