#include "platform/engine/component.h"

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

GameObject& Component::gameObject() const {
  const ComponentState& s = *state_;
  if (!s.object || s.destroyed) throw MissingReference("the component's object has been destroyed");
  return *s.object;
}

std::shared_ptr<Component> Component::shared_from_this() const {
  if (const GameObject* o = state_->object)
    for (const auto& c : o->components())
      if (c.get() == this) return c;
  throw std::bad_weak_ptr();
}

Transform& Component::transform() const { return gameObject().transform(); }

std::string_view Component::typeName() const { return state_->type ? std::string_view(state_->type->name) : ""; }

bool Component::isActiveAndEnabled() const {
  const ComponentState& s = *state_;
  return s.enabled && !s.destroyed && s.object && s.object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  ComponentState& s = *state_;
  if (s.enabled == enabled || s.destroyed) return;
  s.enabled = enabled;
  if (!s.object || !s.object->activeInHierarchy()) return;
  if (enabled)
    s.object->activateComponent(*this);
  else
    s.object->deactivateComponent(*this);
}

void Component::setUpdating(bool updating) {
  ComponentState& s = *state_;
  if (s.updating == updating) return;
  s.updating = updating;
  if (runtime_) runtime_->restComponent(*this, !updating);
}

RoutineId Component::startRoutine(Routine routine) {
  const ComponentState& s = *state_;
  if (s.destroyed || !s.object || !s.object->activeInHierarchy()) {
    // An inactive object cannot run routines; the routine is dropped unstarted.
    const std::string who = typeName().empty() ? std::string("a component") : std::string(typeName());
    const std::string where = s.object && !s.destroyed ? " on " + s.object->path() : std::string();
    runtime_->log().warning("routine not started: " + who + where + " is not active");
    return {};
  }
  return runtime_->scheduler().start(*this, std::move(routine));
}

RoutineId Component::startInvoke(Routine routine) {
  const ComponentState& s = *state_;
  if (s.destroyed || !s.object || !s.object->activeInHierarchy()) return {};
  return runtime_->scheduler().start(*this, std::move(routine), Scheduler::Kind::Invoke);
}

void Component::stopRoutine(RoutineId id) { runtime().scheduler().stop(id); }

void Component::stopAllRoutines() { runtime().scheduler().stopAll(*this, Scheduler::Kind::Routine); }

void Component::cancelInvokes() { runtime().scheduler().stopAll(*this, Scheduler::Kind::Invoke); }

}  // namespace sniper::engine
