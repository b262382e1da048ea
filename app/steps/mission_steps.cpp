// The script steps that act on the player in a mission:
//
//   - damage_player: 50     # the player takes 50 hit points of damage
//   - kill_player: true     # the player takes every hit point that is left
//
// Kills are reported with the core `call` step and the mission controller's operations:
//
//   - call: { target: /GameManager#QuestManager, op: AddKill, args: [100] }
#include <cmath>

#include "platform/kits/player_controller.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

// The one player of the running scene, active or not.
kits::PlayerController& player(ScriptRun& run) {
  auto* p = run.runtime().findObjectOfType<kits::PlayerController>(true);
  if (!p) run.fail("the scene has no PlayerController");
  return *p;
}

void damagePlayerStep(ScriptRun& run, const YAML::Node& v) {
  double amount = 0;
  if (!v.IsScalar() || !YAML::convert<double>::decode(v, amount) || !std::isfinite(amount) || amount <= 0)
    run.fail("damage_player needs a positive number of hit points, found " + show(v));
  player(run).applyDamage(static_cast<float>(amount));
}

void killPlayerStep(ScriptRun& run, const YAML::Node& v) {
  bool kill = false;
  if (!v.IsScalar() || !YAML::convert<bool>::decode(v, kill) || !kill)
    run.fail("kill_player takes true, found " + show(v));
  player(run).kill();
}

[[maybe_unused]] const bool registered = [] {
  registerStep("damage_player", damagePlayerStep);
  registerStep("kill_player", killPlayerStep);
  return true;
}();

}  // namespace

}  // namespace sniper::app
