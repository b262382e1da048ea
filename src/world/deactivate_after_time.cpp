/*
 * Runs the countdown as a routine, so DisableGO returns at once and the object is switched off
 * later.
 */
#include "world/deactivate_after_time.h"

namespace sniper {

void DeactivateAfterTime::onStart() {
  if (!useBtn) DisableGO();
}

// A second call does not extend a running countdown: with 5 seconds, calls at 0 and 2 still switch
// off at 5.
void DeactivateAfterTime::DisableGO() { startRoutine(DeactivateLater()); }

engine::Routine DeactivateAfterTime::DeactivateLater() {
  co_await engine::WaitSeconds{DeactiveTime};
  gameObject().setActive(false);
}

void DeactivateAfterTime::bind(engine::TypeBuilder<DeactivateAfterTime>& t) {
  using Self = DeactivateAfterTime;
  t.field(SNIPER_M(DeactiveTime))
      .field(SNIPER_M(useBtn))
      .op(SNIPER_M(DisableGO));
}

SNIPER_REGISTER_COMPONENT(DeactivateAfterTime)

}  // namespace sniper
