#include "world/deactivate_after_time.h"

namespace sniper {

void DeactivateAfterTime::onStart() {
  if (!useBtn) DisableGO();
}

void DeactivateAfterTime::DisableGO() { startRoutine(DeactivateLater()); }

engine::Routine DeactivateAfterTime::DeactivateLater() {
  co_await engine::WaitSeconds{DeactiveTime};
  gameObject().setActive(false);
}

void DeactivateAfterTime::bind(engine::TypeBuilder<DeactivateAfterTime>& t) {
  t.field("DeactiveTime", &DeactivateAfterTime::DeactiveTime)
      .field("useBtn", &DeactivateAfterTime::useBtn)
      .op("DisableGO", &DeactivateAfterTime::DisableGO);
}

SNIPER_REGISTER_COMPONENT(DeactivateAfterTime)

}  // namespace sniper
