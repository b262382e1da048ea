#pragma once
// Animator: drives an animated model through the states of its AnimatorController, steered by
// named integer, float, bool and trigger parameters.
//
// Each frame while enabled: the first state of the controller is entered if no state is
// current yet; the current state's time advances by the scaled frame time; observers hear
// onStateUpdate, then onIK (the inverse-kinematics pass, layer 0). Entering a state, by
// play() or as the starting state, tells observers onStateEnter.
//
// Swapping the controller starts over: parameters and triggers are cleared and the new
// controller's first state is entered on the next frame. A copied animator (a template copy)
// starts over the same way and has no observers.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"
#include "platform/media/animator_controller.h"

namespace sniper::media {

class Animator;

// What behaviours attach to an animator (a sound per state, hands held by inverse
// kinematics). Every hook does nothing unless overridden.
class AnimatorObserver {
 public:
  virtual ~AnimatorObserver() = default;
  virtual void onStateEnter(Animator&, std::string_view /*state*/) {}
  // `normalizedTime`: time in the state over the state's length (1 = one full play).
  virtual void onStateUpdate(Animator&, std::string_view /*state*/, float /*normalizedTime*/) {}
  virtual void onIK(Animator&, int /*layer*/) {}
};

// The body parts whose placement inverse kinematics can steer.
enum class IKGoal { LeftHand, RightHand };

struct IKTarget {
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
  float positionWeight = 0;  // 0 = the animation's own pose, 1 = exactly on the target
  float rotationWeight = 0;
};

class Animator : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Animator>& t);

  Animator() = default;
  // Takes the designer fields only; see the rules above.
  Animator(const Animator& other) : Component(other), controller_(other.controller_) {}

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  void setController(std::shared_ptr<AnimatorController> controller);

  // Parameters: a name never set reads 0 / false.
  int getInteger(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  bool getBool(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  // A trigger stays set until reset or until the controller is swapped.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool triggerSet(std::string_view name) const;

  // Enters `state`; the state already current goes on. A state the controller does not list
  // is refused with a logged warning.
  void play(std::string_view state);
  // The current state, or "" before the first.
  const std::string& stateName() const { return state_; }
  // Time in the current state over its length (1 = one full play).
  float normalizedTime() const;

  // Observers are held weakly: one that is gone is skipped and forgotten.
  void addObserver(const std::shared_ptr<AnimatorObserver>& observer);
  void removeObserver(const AnimatorObserver* observer);

  // Inverse-kinematics targets, set by observers during onIK. Weights are clamped to [0, 1].
  void setIKPosition(IKGoal goal, engine::Vec3 position) { ik(goal).position = position; }
  void setIKPositionWeight(IKGoal goal, float weight);
  void setIKRotation(IKGoal goal, engine::Quat rotation) { ik(goal).rotation = rotation; }
  void setIKRotationWeight(IKGoal goal, float weight);
  const IKTarget& ikTarget(IKGoal goal) const { return ik_[static_cast<size_t>(goal)]; }

  void onUpdate() override;

 private:
  IKTarget& ik(IKGoal goal) { return ik_[static_cast<size_t>(goal)]; }
  void enter(std::string_view state);
  double stateLength() const;
  // Calls `hook` on every live observer; one that throws is logged and the rest still run.
  template <class F>
  void notify(const char* what, F&& hook);

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::set<std::string, std::less<>> triggers_;
  std::string state_;
  double stateTime_ = 0;  // scaled seconds in the current state
  std::vector<std::weak_ptr<AnimatorObserver>> observers_;
  std::array<IKTarget, 2> ik_{};
};

}  // namespace sniper::media
