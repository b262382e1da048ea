#pragma once
// MissionEvents: what the world's components (targets, deaths, triggers) report to the mission
// being played, and the little they ask of it. The mission controller implements it; the world
// never reaches the controller's panels or counters itself, so nothing here knows how a mission
// counts, pays or ends.
//
// Rules:
//   - A component names the mission in a field or takes the scene's, `ins(rt)`, which the
//     controller sets when it is created and never clears.
//   - Reports may come at any time, also after the mission ended; the controller decides
//     what each one still changes.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/runtime.h"

namespace sniper {

class MissionEvents : public engine::Component {
 public:
  // How long the wrong-vehicle message shows before the mission fails.
  static constexpr double kInnocentMessageTime = 4;

  // The mission of `rt`'s mission scene, set by its controller at creation.
  static std::shared_ptr<MissionEvents>& ins(engine::Runtime& rt) { return engine::sharedInstance<MissionEvents>(rt); }
  // The mission a component names, else the scene's.
  static engine::Ref<MissionEvents> orScene(engine::Runtime& rt, const engine::Ref<MissionEvents>& named) {
    return named ? named : engine::refTo(ins(rt).get());
  }

  // ---- questions ----
  // Whether the tutorial is shown: the world scores nothing while it is.
  virtual bool tutorialRunning() const = 0;
  // The mission's kind (a LevelType code) and number.
  virtual int missionKind() const = 0;
  virtual int missionNumber() const = 0;

  // ---- reports ----
  // Adds `points` coins to the mission's reward, without a kill.
  virtual void scorePoints(int points) = 0;
  // Counts one kill worth `points` coins, then checks the mission's progress.
  virtual void AddKill(int points) = 0;
  // Checks whether the kills counted so far complete the mission.
  virtual void CheckQuestProgress() = 0;
  // A board went down: the praise, then its `points` coins.
  virtual void boardHit(int points) = 0;
  // An innocent was destroyed: the in-play controls go, the message comes `warning` seconds
  // later and stays kInnocentMessageTime, then the mission fails.
  virtual void innocentDestroyed(double warning) = 0;
};

}  // namespace sniper
