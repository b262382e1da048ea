#pragma once
// Running the calls a scene file binds to a widget's event (`onClick: [{ target, call, arg }]`).
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

// Runs each binding in order, as `owner`'s `what`. One that throws is logged and the rest
// still run; a binding whose target is gone does nothing.
void callBindings(const engine::Component& owner, const char* what, const std::vector<engine::Binding>& bindings);

}  // namespace sniper::ui
