#pragma once
// The autopilot of `sniper demo`: plays the mission scene the way a player does, acting only
// through script steps (StepDriver). It reads the briefing and confirms it, zooms in, picks a
// live enemy (a vehicle marked as an enemy, an armed character, a range board), leads a
// moving one by its reaction time and aims upwind by the wind's drift, checks that nothing
// innocent stands in the line of fire, and fires; now and then its hand shakes and the shot
// goes high. At night it switches night vision on and fires while it lasts. It reloads early
// through the reload button when the clip runs low between targets, waits out a reload and
// the bullet camera, reads and closes a tip, takes a revival when it can pay for one, watches
// one rewarded video in the whole game to double a reward, answers the rating request, and
// leaves through the outcome panel. Every event worth telling goes to the narrator as one line.
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/runtime.h"
#include "step_driver.h"

namespace sniper {
class QuestManager;
class extraInfoInsideGame;
}
namespace sniper::kits {
class PlayerController;
class Weapon;
}

namespace sniper::app {

// Prints one line of the demo's story, stamped with the game time.
using Narrator = std::function<void(const std::string& line)>;

enum class MissionOutcome { Completed, Failed };

struct MissionResult {
  MissionOutcome outcome = MissionOutcome::Failed;
  int coinsPaid = 0;    // what the outcome paid into the balance (reward, or the consolation)
  int shots = 0;        // rounds fired
  int hits = 0;         // shots that struck what they were aimed at
  int kills = 0;        // kills counted (a board for a mission of none)
  double seconds = 0;   // game time from the confirmed briefing to the outcome panel
};

class Autopilot {
 public:
  // `seed`: the autopilot's own hand (it never draws from the game's random numbers, so a
  // replay of its steps plays the same game).
  Autopilot(StepDriver& driver, Narrator say, uint64_t seed);

  // Plays the mission of the mission scene now loaded, from its briefing to its outcome
  // panel, and presses the panel's way out (next mission after a success, retry after a
  // failure). Throws when the mission neither ends nor moves on for an hour of game time.
  MissionResult playMission();

 private:
  struct Aim {
    engine::Ref<engine::GameObject> target;
    engine::Vec3 point{0};
    double fireAt = 0;
    bool shaky = false;
  };

  void step() { driver_.frame(); }
  double now() const;
  kits::Weapon* heldGun() const;
  bool past(double deadline) const;
  void waitFor(const std::function<bool()>& done, const char* what);

  void aimAndFire(QuestManager& qm);
  bool seesInTheDark();
  engine::GameObject* pickTarget(QuestManager& qm);
  bool clearShot(engine::GameObject& target, engine::Vec3 point) const;
  void fire(const Aim& aim);
  void tellKills(QuestManager& qm);
  void answerOffers();
  MissionResult leave(QuestManager& qm, MissionResult result);
  float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(hand_); }

  StepDriver& driver_;
  engine::Ref<kits::PlayerController> player_;  // of the mission scene now played
  engine::Ref<extraInfoInsideGame> tips_;
  engine::Ref<engine::GameObject> camera_;      // the gun's aiming camera
  engine::Runtime& rt_;
  Narrator say_;
  std::mt19937_64 hand_;
  struct Sighting {
    engine::Vec3 position{0};
    double at = 0;
  };
  std::map<const engine::GameObject*, Sighting> lastSeen_;  // for the lead of moving targets
  Aim aim_;
  bool aiming_ = false;
  double nextShot_ = 0;
  int kills_ = 0;
  int reward_ = 0;
  int shots_ = 0;
  int hits_ = 0;
  bool bulletCam_ = false;
  bool videoWatched_ = false;  // the one rewarded video of the game
  std::string lastStruck_;     // the target of the last shot, and how far it was
  float shotDistance_ = 0;
};

}  // namespace sniper::app
