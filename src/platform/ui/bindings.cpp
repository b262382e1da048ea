#include "platform/ui/bindings.h"

#include "platform/engine/runtime.h"

namespace sniper::ui {

void callBindings(const engine::Component& owner, const char* what, const std::vector<engine::Binding>& bindings) {
  const auto snapshot = bindings;  // a call may change the widget's bindings
  for (const engine::Binding& b : snapshot)
    if (b.invoke) owner.runtime().guard(owner, what, b.invoke);
}

}  // namespace sniper::ui
