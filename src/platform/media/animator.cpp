/*
 * Keeps an animator's parameters, current state and time in that state, and tells its observers
 * about each step. onUpdate() drives the frame: it enters the starting state if needed, advances
 * the time, then notifies. play() and onUpdate() both change state through enter(), which updates
 * the state before any observer hears of it, so an observer may call play() from inside a hook.
 */
#include "platform/media/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/runtime.h"

namespace sniper::media {

namespace {

template <class Map>
auto valueOr(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

// A std::string key is built only the first time a name is set; later sets find it by view.
template <class Map>
void put(Map& map, std::string_view name, typename Map::mapped_type value) {
  auto it = map.find(name);
  if (it == map.end())
    map.emplace(std::string(name), value);
  else
    it->second = value;
}

// NaN needs its own test because std::clamp would hand it back unchanged.
float clampWeight(float w) { return std::isnan(w) ? 0.0f : std::clamp(w, 0.0f, 1.0f); }

}  // namespace

void Animator::bind(engine::TypeBuilder<Animator>& t) { using Self = Animator; t.field(SNIPER_M_(controller)); }

// Passing the controller already in use also starts over. Observers and inverse-kinematics targets
// are kept.
void Animator::setController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  integers_.clear();
  floats_.clear();
  bools_.clear();
  triggers_.clear();
  state_.clear();
  stateTime_ = 0;
}

int Animator::getInteger(std::string_view name) const { return valueOr(integers_, name, 0); }
void Animator::setInteger(std::string_view name, int value) { put(integers_, name, value); }
float Animator::getFloat(std::string_view name) const { return valueOr(floats_, name, 0.0f); }
void Animator::setFloat(std::string_view name, float value) { put(floats_, name, value); }
bool Animator::getBool(std::string_view name) const { return valueOr(bools_, name, false); }
void Animator::setBool(std::string_view name, bool value) { put(bools_, name, value); }

void Animator::setTrigger(std::string_view name) {
  if (!triggers_.contains(name)) triggers_.emplace(name);
}

void Animator::resetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::triggerSet(std::string_view name) const { return triggers_.contains(name); }

void Animator::play(std::string_view state) {
  // Tested first, so repeating the current state neither resets its time nor notifies observers.
  if (state == state_) return;
  // Without a controller any non-empty name is accepted.
  if (state.empty() || (controller_ && !controller_->accepts(state))) {
    runtime().log().warning(engine::pathOf(this) + ": no state '" + std::string(state) + "' to play");
    return;
  }
  enter(state);
}

void Animator::enter(std::string_view state) {
  state_ = state;
  stateTime_ = 0;
  const std::string entered = state_;  // an observer may play another state meanwhile
  notify("onStateEnter", [&](AnimatorObserver& o) { o.onStateEnter(*this, entered); });
}

// A state the controller does not list, possible when it has no list, counts as lasting the
// default 1 second.
double Animator::stateLength() const {
  const AnimatorState* s = controller_ ? controller_->findState(state_) : nullptr;
  return s ? s->length : AnimatorState::kDefaultLength;
}

// Not wrapped at 1: 2 seconds into a state of length 0.8 reads 2.5.
float Animator::normalizedTime() const { return static_cast<float>(stateTime_ / stateLength()); }

void Animator::addObserver(const std::shared_ptr<AnimatorObserver>& observer) {
  // Observers that are gone are dropped here and in removeObserver(); notify() merely skips them.
  std::erase_if(observers_, [](const auto& w) { return w.expired(); });
  if (observer) observers_.push_back(observer);
}

void Animator::removeObserver(const AnimatorObserver* observer) {
  std::erase_if(observers_, [&](const auto& w) {
    auto live = w.lock();
    return !live || live.get() == observer;
  });
}

void Animator::setIKPositionWeight(IKGoal goal, float weight) { ik(goal).positionWeight = clampWeight(weight); }
void Animator::setIKRotationWeight(IKGoal goal, float weight) { ik(goal).rotationWeight = clampWeight(weight); }

template <class F>
void Animator::notify(const char* what, F&& hook) {
  const auto observers = observers_;  // hooks may add or remove observers
  // The locked pointer keeps an observer alive during its own hook. One removed by an earlier hook
  // in this pass is still called if it is alive.
  for (const auto& weak : observers)
    if (auto observer = weak.lock()) runtime().guard(*this, what, [&] { hook(*observer); });
}

void Animator::onUpdate() {
  if (!controller_) return;
  // A controller without a list has no default state, so the name stays empty until play() and
  // only onIK is sent.
  if (state_.empty())
    if (const AnimatorState* first = controller_->defaultState()) enter(first->name);
  if (!state_.empty()) {
    // A starting state entered just above already receives this frame's time.
    stateTime_ += runtime().time().deltaTime();
    const std::string current = state_;  // an observer may play another state meanwhile
    // Taken once before notifying, so the observers in this pass hear the same name and progress
    // even if one of them changes the state.
    const float progress = normalizedTime();
    notify("onStateUpdate", [&](AnimatorObserver& o) { o.onStateUpdate(*this, current, progress); });
  }
  notify("onIK", [&](AnimatorObserver& o) { o.onIK(*this, 0); });
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Animator, "Animator")
