#pragma once
// The autopilot of `sniper demo`: plays the mission scene the way a player does. It reads the
// briefing and confirms it, zooms in, picks a live enemy (a vehicle marked as an enemy, an
// armed character, a range board), leads a moving one by its reaction time, checks that
// nothing innocent stands in the line of fire, and fires; now and then its hand shakes and
// the shot goes high. It reloads an empty clip, waits out the bullet camera, reads and closes
// a tip, takes a revival when it can pay for one, and leaves through the outcome panel.
// Every event worth telling goes to the narrator as one line.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/runtime.h"

namespace sniper {
class QuestManager;
}

namespace sniper::app {

// Prints one line of the demo's story, stamped with the game time.
using Narrator = std::function<void(const std::string& line)>;

enum class MissionOutcome { Completed, Failed };

struct MissionResult {
  MissionOutcome outcome = MissionOutcome::Failed;
  int coinsPaid = 0;  // what the outcome paid into the balance (reward, or the consolation)
};

class Autopilot {
 public:
  Autopilot(engine::Runtime& rt, Narrator say);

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

  // An hour of game time and of real time from now: a mission or a wait that takes longer is
  // stuck.
  struct Deadline {
    double game;
    double real;
  };
  Deadline deadline() const;
  bool past(const Deadline& d) const;

  void step();
  bool active(const engine::Ref<engine::GameObject>& panel) const;
  void press(const std::string& path);
  double now() const { return rt_.time().time(); }
  void waitFor(const std::function<bool()>& done, const char* what);

  void aimAndFire(QuestManager& qm);
  engine::GameObject* pickTarget(QuestManager& qm);
  bool clearShot(engine::GameObject& target, engine::Vec3 point) const;
  void fire(Aim aim);
  void tellKills(QuestManager& qm);
  void answerOffers(QuestManager& qm);

  engine::Runtime& rt_;
  Narrator say_;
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
  bool bulletCam_ = false;
  std::string lastStruck_;  // the target of the last shot, and how far it was
  float shotDistance_ = 0;
};

}  // namespace sniper::app
