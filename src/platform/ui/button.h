#pragma once
// Button: a pressable control. A press runs the calls bound in the scene file, in order, then
// the listeners added by code. A press does nothing while the button is not interactable, the
// component is disabled, or its object is not active in the hierarchy. A selected button is
// the chosen one of its row (the gun kind on show, the mission kind): it is drawn marked. A
// cancel button closes its pop-up: a person's back key (Escape) presses it while it is shown.
// A primary button is its screen's main action: Enter presses it while nothing covers it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"
#include "platform/media/sprite.h"
#include "platform/ui/listeners.h"

namespace sniper::ui {

class Button : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Button>& t);

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool selected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool cancel() const { return cancel_; }
  void setCancel(bool cancel) { cancel_ = cancel; }
  bool primary() const { return primary_; }
  void setPrimary(bool primary) { primary_ = primary; }
  // The picture the button shows (a sound switch shows on or off).
  const std::shared_ptr<media::Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<media::Sprite> sprite) { sprite_ = std::move(sprite); }
  // The calls bound in the scene file.
  const std::vector<engine::Binding>& onClick() const { return onClick_; }

  // Adds a run-time listener, called after the bound calls.
  void addListener(std::function<void()> listener) { listeners_.add(std::move(listener)); }
  // Removes the run-time listeners; the calls bound in the scene file stay.
  void removeAllListeners() { listeners_.clear(); }

  // Presses the button. Returns whether the press was taken (see the rules above).
  bool click();

 private:
  bool interactable_ = true;
  bool selected_ = false;
  bool cancel_ = false;
  bool primary_ = false;
  std::shared_ptr<media::Sprite> sprite_;
  std::vector<engine::Binding> onClick_;
  Listeners<> listeners_;
};

}  // namespace sniper::ui
