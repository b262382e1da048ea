#pragma once
// Lookups by object path that the scene tests' fixtures share: a path that names nothing, or an
// object without the component asked for, is a test error with the path in it, never a crash.
#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace sniper::testing {

inline engine::GameObject& objectAt(engine::Runtime& rt, const std::string& path) {
  engine::GameObject* o = rt.findByPath(path);
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

template <class T>
T& componentAt(engine::Runtime& rt, const std::string& path) {
  T* c = objectAt(rt, path).getComponent<T>();
  if (!c) throw std::runtime_error(path + " lacks the component");
  return *c;
}

// Active in the hierarchy; false for a path that names nothing.
inline bool activeAt(engine::Runtime& rt, const std::string& path) {
  const engine::GameObject* o = rt.findByPath(path);
  return o && o->activeInHierarchy();
}

}  // namespace sniper::testing
