#pragma once
// Component: the base of everything attached to a scene object.
//
// Callbacks, each run by the engine (never call them yourself):
//   onCreate    once, when the object is first active in the hierarchy (scene load, first
//               activation, or added at run time to an active object), enabled or not
//   onEnable    each time the component becomes enabled on an object active in the hierarchy
//   onDisable   each time it stops being so (also before destruction)
//   onStart     once, just before its first onUpdate, when first enabled and active
//   onUpdate    every frame while enabled and active
//   onFixedUpdate every physics step while enabled and active
//   onDestroy   when its object (or the component) is destroyed, if onCreate ran
//   onTrigger*/onCollisionEnter  contacts reported by the physics world
// Overrides must be public: the engine looks at which callbacks a type overrides so that a
// component without onUpdate costs nothing per frame.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component_memory.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace sniper::physics {
class Collider;
struct Collision;
}  // namespace sniper::physics

namespace sniper::engine {

class Component;
class GameObject;
class Transform;
class Runtime;
class Scheduler;
struct TypeInfo;
struct FrameCalls;

// What a component is to the engine: its registered type (nullptr for none) and the
// per-frame calls made for it. One per pairing, kept for the life of the program, so that a
// component's state names both in one word.
struct ComponentKind {
  const TypeInfo* type = nullptr;
  const FrameCalls* calls = nullptr;
};
// The kind pairing `type` with `calls`.
const ComponentKind& componentKind(const TypeInfo* type, const FrameCalls& calls);

// The engine's bookkeeping of one component, kept apart from it: in the per-frame pass a
// component's own fields follow its vtable pointer and its runtime (which an update reads for
// the time), in the cache line the call loads anyway. It fits the allocator's 40-byte blocks.
struct ComponentState {
  GameObject* object = nullptr;  // the object that owns it; nullptr before it joins one and once it has left
  const ComponentKind* kind = nullptr;
  Anchor* anchor = nullptr;  // made for the first reference or shared owner
  uint32_t routineHead = UINT32_MAX;
  uint32_t startSlot = UINT32_MAX;  // its place in the runtime's first-frame queue, if queued
  // Creation order (scene order for scene objects): 48 bits outlast a program making a
  // million components a second for eight years.
  uint64_t order : 48 = 0;
  uint64_t listed : 2 = 0;  // which per-frame lists hold it (Callbacks bits)
  bool enabled : 1 = true;
  bool updating : 1 = true;
  bool created : 1 = false;
  bool activated : 1 = false;  // onEnable delivered, onDisable owed
  bool started : 1 = false;
  bool destroyed : 1 = false;
};
static_assert(sizeof(ComponentState) <= 40, "the state grows into the allocator's next block size");

class Component {
 public:
  Component() : state_(std::make_unique<ComponentState>()) {}
  // A copy takes the field values and the enabled and updating flags; the engine's own state
  // starts fresh.
  Component(const Component& other) : Component() {
    state_->enabled = other.state_->enabled;
    state_->updating = other.state_->updating;
  }
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // Components live in component memory (component_memory.h), apart from everything else.
  static void* operator new(size_t bytes) { return allocateComponentMemory(bytes); }
  static void operator delete(void* block, size_t bytes) { freeComponentMemory(block, bytes); }

  // A share in this component beside its object's: the component lives on, destroyed, until
  // the last share lets go; weak pointers made from it last while its object owns it. Throws
  // std::bad_weak_ptr once the component has been destroyed or before it joins an object.
  std::shared_ptr<Component> shared_from_this() const;
  // What references to this component hold on to (ref.h).
  Anchor& refAnchor() const;

  // The object this component is on. Throws MissingReference once it has been destroyed.
  GameObject& gameObject() const;
  Transform& transform() const;
  // The runtime the component lives in; valid for the component's whole life.
  Runtime& runtime() const { return *runtime_; }
  bool enabled() const { return state_->enabled; }
  void setEnabled(bool enabled);
  // Whether the component takes part in the per-frame calls (onUpdate, onFixedUpdate) while it
  // is enabled and active. A component with nothing to do for a while leaves them and comes
  // back when it has work, at once: back during a pass, it is called in that pass if its turn
  // is still to come. Unlike disabling, no onDisable/onEnable runs, and onStart still comes on
  // its first frame. May be called from the constructor.
  bool updating() const { return state_->updating; }
  void setUpdating(bool updating);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return state_->destroyed; }
  // The registered type name ("QuestManager", "Button"), or "" for an unregistered type.
  std::string_view typeName() const;
  const TypeInfo* typeInfo() const { return state_->kind ? state_->kind->type : nullptr; }

  // Routines: see routine.h. They stop when the object is deactivated or destroyed, not when
  // only this component is disabled.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  // Calls `method` once after `delay` seconds of scaled time.
  template <class T>
  void invoke(void (T::*method)(), double delay);
  // Calls `method` after `delay` seconds, then every `interval` seconds, on scaled time.
  template <class T>
  void invokeRepeating(void (T::*method)(), double delay, double interval);
  // Cancels the pending invoke calls (routines go on).
  void cancelInvokes();

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(physics::Collider&) {}
  virtual void onTriggerStay(physics::Collider&) {}
  virtual void onTriggerExit(physics::Collider&) {}
  virtual void onCollisionEnter(const physics::Collision&) {}

  // The per-frame lists a component can be in.
  enum Callbacks : uint8_t { kUpdate = 1, kFixedUpdate = 2 };

 private:
  friend class GameObject;
  friend class Runtime;
  friend class SceneLoader;
  friend class Scheduler;
  friend class ComponentList;
  friend class ComponentArray;

  template <class T>
  static Routine callLater(T* self, void (T::*method)(), double due);
  template <class T>
  static Routine callRepeating(T* self, void (T::*method)(), double due, double interval);
  RoutineId startInvoke(Routine routine);

  ComponentState& state() const { return *state_; }
  // Its object lets go of it: it is freed unless shares in it are held elsewhere.
  static void leaveObject(Component* c);

  std::unique_ptr<ComponentState> state_;
  Runtime* runtime_ = nullptr;
};

}  // namespace sniper::engine
