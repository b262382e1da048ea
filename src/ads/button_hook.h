#pragma once
// How the ad hooks reach the button on their own object: found when needed (a missing one is
// logged), and called through a reference, so a hook that is gone is never called.
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"

namespace sniper {

// The button on `hook`'s object, or null (logged).
inline ui::Button* ownButton(engine::Component& hook) {
  auto* button = hook.getComponent<ui::Button>();
  if (!button)
    hook.runtime().log().error(std::string(hook.typeName()) + " on " + hook.gameObject().path() +
                               ": there is no Button on its object");
  return button;
}

// Adds `method` of `hook` to its button's run-time click listeners.
template <class T>
void listenToButton(T& hook, void (T::*method)()) {
  if (auto* button = ownButton(hook)) {
    const engine::Ref<T> self = engine::refTo(hook);
    button->addListener([self, method] {
      if (T* h = self.get()) (h->*method)();
    });
  }
}

}  // namespace sniper
