#pragma once
// Small helpers every game layer shares for its screens: optional panels, texts and buttons
// are tested for presence before use, and designer lists are indexed by numbers that may lie
// outside them. A panel counts as shown when it is active in the hierarchy: a panel switched
// on under a hidden canvas is not seen, and nothing waits on it or times it.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sniper::screen {

// Shows or hides `panel` when it is set.
inline void show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (engine::GameObject* o = panel.get()) o->setActive(visible);
}

// Whether `panel` is set and active in the hierarchy.
inline bool shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* o = panel.get();
  return o && o->activeInHierarchy();
}

// Shows or hides the object a component sits on (a text field, a button).
template <class C>
void showObjectOf(const engine::Ref<C>& c, bool visible) {
  if (C* x = c.get()) x->gameObject().setActive(visible);
}

// Writes `text` into `field` when it is set.
inline void write(const engine::Ref<ui::Text>& field, std::string text) {
  if (ui::Text* t = field.get()) t->setText(std::move(text));
}

// Makes `button` pressable or not when it is set.
inline void setInteractable(const engine::Ref<ui::Button>& button, bool interactable) {
  if (ui::Button* b = button.get()) b->setInteractable(interactable);
}

// The entry at `index`, or null when the index lies outside the list.
template <class T>
const T* entry(const std::vector<T>& list, long long index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}
template <class T>
T* entry(std::vector<T>& list, long long index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace sniper::screen
