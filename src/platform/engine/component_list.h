#pragma once
// ComponentList: the components one per-frame phase calls (onUpdate, onFixedUpdate), in
// creation order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace sniper::engine {

// Components kept in order, called phase by phase. Adding during a pass takes effect after it.
// A removal leaves a hole that passes skip; holes are closed and late additions merged in when
// the list settles (before each pass), so removing or adding costs no scan or shift per call.
// A resting component keeps its entry but is skipped without its memory being touched; waking
// it during a pass gets it called in that pass when its turn is still to come.
class ComponentList {
 public:
  void add(Component* c, bool resting);
  void remove(Component* c);
  void setResting(Component* c, bool resting);
  template <class F>
  void forEach(F&& f);
  size_t size() const { return entries_.size() - holes_ + pending_.size(); }

 private:
  struct Entry {
    uint64_t order : 63;
    uint64_t resting : 1;
    Component* component;
  };
  Entry* find(Component* c);
  static constexpr ptrdiff_t kFetchAhead = 24;
  void settle();
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  size_t holes_ = 0;
  bool iterating_ = false;
};

template <class F>
void ComponentList::forEach(F&& f) {
  settle();
  iterating_ = true;
  // A pass neither grows nor shrinks entries_: adds wait in pending_, removals leave holes.
  const Entry* const end = entries_.data() + entries_.size();
  for (const Entry* e = entries_.data(); e != end; ++e) {
    // Components of a type lie back to back, but a list mixes types and survivors of freed
    // blocks: asking for one a little ahead hides most of the memory wait of a long list.
    if (end - e > kFetchAhead && !e[kFetchAhead].resting) __builtin_prefetch(e[kFetchAhead].component);
    if (Component* c = e->component; c && !e->resting) f(*c);
  }
  iterating_ = false;
}

}  // namespace sniper::engine
