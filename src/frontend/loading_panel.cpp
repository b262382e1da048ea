/*
 * Restores the time scale before scheduling destruction, because the lifetime counts game time.
 */
#include "frontend/loading_panel.h"

#include "platform/engine/runtime.h"

namespace sniper {

void loadingPanel::onStart() {
  runtime().time().setTimeScale(1);
  runtime().destroy(gameObject(), kLifetime);
}

SNIPER_REGISTER_COMPONENT(loadingPanel)

}  // namespace sniper
