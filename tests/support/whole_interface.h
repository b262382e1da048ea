#pragma once
// The whole interface of a scene at once: every panel and widget shown, so tests can check each
// one's place and words on one layout. A panel's place never depends on the others.
#include <set>

#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect.h"

namespace sniper::testing {

inline bool inWorld(const engine::GameObject& o) {
  return o.getComponent<physics::Collider>() || o.getComponent<media::Renderer>() || o.getComponent<media::Camera>();
}

// Shows every object of the interface under `o`, noting in `popUps` the ones that were switched
// off themselves: the pop-ups, shown over their screen.
inline void showAll(engine::GameObject& o, std::set<const engine::GameObject*>& popUps) {
  if (inWorld(o)) return;
  if (!o.activeSelf()) popUps.insert(&o);
  o.setActive(true);
  for (const auto& child : o.children()) showAll(*child, popUps);
}

// Shows the whole interface of `rt`; returns its pop-ups.
inline std::set<const engine::GameObject*> showWholeInterface(engine::Runtime& rt) {
  std::set<const engine::GameObject*> popUps;
  for (const auto& root : rt.roots())
    if (root->getComponentInChildren<ui::Rect>(true)) showAll(*root, popUps);
  return popUps;
}

}  // namespace sniper::testing
