#pragma once
// ComponentList: the components one per-frame phase calls (onUpdate, onFixedUpdate), in
// creation order. FrameCalls: a component type's own loops over its neighbours in such a list.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"

namespace sniper::engine {

struct FrameCalls;

// Components kept in order, called phase by phase. Adding during a pass takes effect after it.
// A removal leaves a hole that passes skip; holes are closed and late additions merged in when
// the list settles (before each pass), so removing or adding costs no scan or shift per call.
// A resting component keeps its entry but is skipped without its memory being touched; waking
// it during a pass gets it called in that pass when its turn is still to come.
//
// Neighbours of one type form a run, walked by that type's own loop (FrameCalls), which calls
// each component directly rather than through its vtable, so a run of a small component costs
// about what a hand-written loop over it would. A call that throws is reported and the run goes
// on with the next component.
class ComponentList {
 public:
  // One entry as the pass reads it: the component's address, with its lowest bit (free, as
  // components are pointer-aligned) set when the pass skips it: the component rests, or the
  // entry is a hole (no address), so the pass tests one bit.
  class Slot {
   public:
    Slot(Component* c, bool resting) : bits_(reinterpret_cast<uintptr_t>(c) | (resting || !c ? 1u : 0u)) {}
    bool skipped() const { return bits_ & 1; }
    // The component of an entry that is not skipped.
    Component& live() const { return *reinterpret_cast<Component*>(bits_); }
    Component* component() const { return reinterpret_cast<Component*>(bits_ & ~uintptr_t{1}); }
    void setResting(bool resting) {
      if (component()) bits_ = (bits_ & ~uintptr_t{1}) | (resting ? 1u : 0u);
    }
    void clear() { bits_ = 1; }

   private:
    uintptr_t bits_;
  };
  // Walks a run of entries, calling each live component.
  using Loop = void (*)(const Slot* from, const Slot* to, const ComponentList& list);
  // Hears about an exception that escaped a component's call (the pass goes on).
  using ErrorHandler = std::function<void(const Component&, const std::exception&)>;

  explicit ComponentList(ErrorHandler onError) : onError_(std::move(onError)) {}

  // Adds `c`, to be called by `loop` (one of its type's FrameCalls).
  void add(Component* c, Loop loop, bool resting);
  void remove(Component* c);
  void setResting(Component* c, bool resting);
  // One pass: every live component called in creation order.
  void callAll();
  size_t size() const { return slots_.size() - holes_ + pending_.size(); }

  // A loop calling `Call` on each live component of a run; `Call` is known at compile time, so
  // it is a direct call that can be inlined.
  template <void (*Call)(Component&)>
  static void loop(const Slot* from, const Slot* to, const ComponentList& list);

 private:
  struct Pending {
    uint64_t order;
    Loop loop;
    Slot slot;
  };
  // Where a run of one loop ends in slots_ (it starts where the one before ends).
  struct Run {
    size_t end;
    Loop loop;
  };

  Slot* find(Component* c);
  void append(uint64_t order, Loop loop, Slot slot);
  // Ends the last of `runs` at `end` when its loop is `loop`, else starts a run there.
  static void extendRuns(std::vector<Run>& runs, size_t end, Loop loop);
  void settle();
  void closeHoles();
  void mergePending();

  std::vector<Slot> slots_;
  // Each slot's creation order, which only finding and merging read, kept beside the slots
  // rather than in them; each slot's loop is its run's.
  std::vector<uint64_t> orders_;
  std::vector<Run> runs_;
  std::vector<Pending> pending_;
  size_t holes_ = 0;
  bool iterating_ = false;
  ErrorHandler onError_;
};

// Which per-frame calls a component type takes, and for each the loop that makes them: a loop
// for exactly that type, with the call resolved at compile time, or none when the type keeps
// the base's empty callback and so costs nothing per frame.
struct FrameCalls {
  const std::type_info* type = nullptr;  // the exact type the loops are for
  ComponentList::Loop update = nullptr;
  ComponentList::Loop fixedUpdate = nullptr;

  // Calls through the vtable, for a component whose exact type is not `type`.
  const FrameCalls& throughVtable() const;
};

namespace detail {
template <class T>
void callUpdate(Component& c) {
  static_cast<T&>(c).T::onUpdate();
}
template <class T>
void callFixedUpdate(Component& c) {
  static_cast<T&>(c).T::onFixedUpdate();
}
template <class T>
constexpr FrameCalls makeFrameCalls() {
  FrameCalls calls{&typeid(T)};
  if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>)
    calls.update = &ComponentList::loop<&callUpdate<T>>;
  if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>)
    calls.fixedUpdate = &ComponentList::loop<&callFixedUpdate<T>>;
  return calls;
}
}  // namespace detail

// The FrameCalls of T. Overrides must be public for the engine to see them.
template <class T>
inline constexpr FrameCalls frameCallsOf = detail::makeFrameCalls<T>();

template <void (*Call)(Component&)>
void ComponentList::loop(const Slot* from, const Slot* to, const ComponentList& list) {
  for (; from != to; ++from) {
    // Components of a type lie back to back, but a list mixes in survivors of freed blocks:
    // asking for one a little ahead hides most of the memory wait of a long run.
    if (from->skipped()) continue;
    Component& c = from->live();
    try {
      Call(c);
    } catch (const std::exception& e) {
      list.onError_(c, e);
    }
  }
}

}  // namespace sniper::engine
