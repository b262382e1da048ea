/*
 * Guards a component's access to its object and turns its flag changes and routine requests into
 * calls on the object, the runtime and the scheduler. Enabling takes effect at once only on an
 * object active in the hierarchy, and routines and invokes start only there. Both go to the same
 * scheduler, told apart by their Kind, so stopping all of one leaves the other running.
 */
#include "platform/engine/component.h"

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

GameObject& Component::gameObject() const {
  if (!object_ || destroyed_) throw MissingReference("the component's object has been destroyed");
  return *object_;
}

Transform& Component::transform() const { return gameObject().transform(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : ""; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes, as there is nothing to activate or deactivate
  // now.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled)
    object_->activateComponent(*this);
  else
    object_->deactivateComponent(*this);
}

void Component::setUpdating(bool updating) {
  if (updating_ == updating) return;
  updating_ = updating;
  // A constructor may call this before the runtime is set; then only the flag is kept.
  if (runtime_) runtime_->restComponent(*this, !updating);
}

RoutineId Component::startRoutine(Routine routine) {
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    // An inactive object cannot run routines; the routine is dropped unstarted.
    const std::string who = typeName().empty() ? std::string("a component") : std::string(typeName());
    const std::string where = object_ && !destroyed_ ? " on " + object_->path() : std::string();
    runtime_->log().warning("routine not started: " + who + where + " is not active");
    return {};
  }
  return runtime_->scheduler().start(*this, std::move(routine));
}

RoutineId Component::startInvoke(Routine routine) {
  // Unlike startRoutine, this drops the call without a warning.
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) return {};
  return runtime_->scheduler().start(*this, std::move(routine), Scheduler::Kind::Invoke);
}

void Component::stopRoutine(RoutineId id) { runtime_->scheduler().stop(id); }

void Component::stopAllRoutines() { runtime_->scheduler().stopAll(*this, Scheduler::Kind::Routine); }

void Component::cancelInvokes() { runtime_->scheduler().stopAll(*this, Scheduler::Kind::Invoke); }

}  // namespace sniper::engine
