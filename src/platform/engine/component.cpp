/*
 * Carries a component from joining an object to being freed, and gates what it may do in between.
 * Ownership starts as a plain pointer held by the object and turns into a shared one on the first
 * shared_from_this(); leaveObject() ends either form. Enabling, updating and starting routines
 * check the state flags here first, then pass the work to the object, the runtime or the
 * scheduler.
 */
#include "platform/engine/component.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/registry.h"
#include "platform/engine/runtime.h"

namespace sniper::engine {

const ComponentKind& componentKind(const TypeInfo* type, const FrameCalls& calls) {
  // Few pairings exist (one per component type, and rarely one more), so a locked map is fine;
  // addComponent<T> and the registry keep theirs at hand.
  static std::mutex mutex;
  // Allocated once and not freed, so references handed out stay valid through program exit; map
  // nodes also keep their address when later pairings are added.
  static auto* kinds = new std::map<std::pair<const TypeInfo*, const FrameCalls*>, ComponentKind>;
  const std::lock_guard lock(mutex);
  auto [it, made] = kinds->try_emplace({type, &calls}, ComponentKind{type, &calls});
  return it->second;
}

Component::~Component() {
  // The anchor exists only if a reference or share was ever asked for.
  if (state_->anchor) state_->anchor->targetGone();
}

Anchor& Component::refAnchor() const {
  if (!state_->anchor) state_->anchor = new Anchor;
  return *state_->anchor;
}

void Component::leaveObject(Component* c) {
  c->state_->object = nullptr;
  if (!c->state_->anchor || !c->state_->anchor->share) {
    delete c;
    return;
  }
  // Shared: the last share frees it, which may be this one. Taken out first, as freeing the
  // component may free its anchor.
  std::shared_ptr<Component> share = std::move(c->state_->anchor->share);
}

GameObject& Component::gameObject() const {
  const ComponentState& s = *state_;
  if (!s.object || s.destroyed) throw MissingReference("the component's object has been destroyed");
  return *s.object;
}

std::shared_ptr<Component> Component::shared_from_this() const {
  if (!state_->object || state_->destroyed) throw std::bad_weak_ptr();
  Anchor& anchor = refAnchor();
  // Made once and kept in the anchor: a second shared_ptr built from the raw pointer would delete
  // the component twice.
  if (!anchor.share) anchor.share = std::shared_ptr<Component>(const_cast<Component*>(this));
  return anchor.share;
}

Transform& Component::transform() const { return gameObject().transform(); }

std::string_view Component::typeName() const {
  const TypeInfo* type = typeInfo();
  return type ? std::string_view(type->name) : "";
}

bool Component::isActiveAndEnabled() const {
  const ComponentState& s = *state_;
  return s.enabled && !s.destroyed && s.object && s.object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  ComponentState& s = *state_;
  // Setting the same value again stops here, so activation is not repeated.
  if (s.enabled == enabled || s.destroyed) return;
  s.enabled = enabled;
  // On an inactive object only the flag changes.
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
  // Without a runtime, as in a constructor, only the flag is recorded.
  if (runtime_) runtime_->restComponent(*this, !updating);
}

RoutineId Component::startRoutine(Routine routine) {
  const ComponentState& s = *state_;
  // The enabled flag is not tested, so a disabled component on an active object can still start
  // routines.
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
  // Unlike startRoutine(), this drops the call without a warning.
  if (s.destroyed || !s.object || !s.object->activeInHierarchy()) return {};
  // The Invoke kind lets cancelInvokes() and stopAllRoutines() each leave the other's work
  // running.
  return runtime_->scheduler().start(*this, std::move(routine), Scheduler::Kind::Invoke);
}

void Component::stopRoutine(RoutineId id) { runtime().scheduler().stop(id); }

void Component::stopAllRoutines() { runtime().scheduler().stopAll(*this, Scheduler::Kind::Routine); }

void Component::cancelInvokes() { runtime().scheduler().stopAll(*this, Scheduler::Kind::Invoke); }

}  // namespace sniper::engine
