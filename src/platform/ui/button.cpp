#include "platform/ui/button.h"

#include "platform/ui/bindings.h"

namespace sniper::ui {

void Button::bind(engine::TypeBuilder<Button>& t) {
  using Self = Button;
  t.field(SNIPER_M_(interactable)).field(SNIPER_M_(selected)).field(SNIPER_M_(cancel)).field(SNIPER_M_(primary)).field(SNIPER_M_(sprite)).field(SNIPER_M_(onClick));
}

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  const auto keep = shared_from_this();  // a handler may drop the last owner of this button
  // The press reaches the listeners there were when it came, even those a bound call removes
  // (one hiding the button's panel, whose hooks then let go of the button).
  const auto listeners = listeners_.snapshot();
  callBindings(*this, "onClick", onClick_);
  Listeners<>::callEach(listeners, *this, "onClick");
  return true;
}

}  // namespace sniper::ui

SNIPER_REGISTER_COMPONENT_AS(sniper::ui::Button, "Button")
