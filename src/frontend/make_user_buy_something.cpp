/*
 * Walks through Steps with x as the cursor: onStart shows the first entry, and each later NextStep
 * call moves on by one until the list runs out.
 */
#include "frontend/make_user_buy_something.h"

#include <climits>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/screen.h"

namespace sniper {

void MakeUserBuySomething::onStart() {
  store::ProgressStore& store = runtime().store();
  if (store.getInt(keys::SailorsHat) == 1) store.setInt(keys::SailorsHat, 0);
  if (Steps.empty()) runtime().log().error(gameObject().path() + ": MakeUserBuySomething has no Steps; the guide ends at once");
  // With no Steps this goes straight to the closing branch.
  NextStep();
}

void MakeUserBuySomething::NextStep() {
  if (const auto* step = screen::entry(Steps, x)) {
    screen::show(*step, true);
    // At x 0 there is no entry -1, so nothing is hidden.
    if (const auto* previous = screen::entry(Steps, x - 1)) screen::show(*previous, false);
  } else {
    runtime().store().setInt(keys::F_Buy, 2);
    gameObject().setActive(false);
  }
  // Stops at INT_MAX, since going past it would overflow.
  if (x < INT_MAX) ++x;
}

void MakeUserBuySomething::bind(engine::TypeBuilder<MakeUserBuySomething>& t) {
  using Self = MakeUserBuySomething;
  t.field(SNIPER_M(Steps)).state(SNIPER_M(x)).op(SNIPER_M(NextStep));
}

SNIPER_REGISTER_COMPONENT(MakeUserBuySomething)

}  // namespace sniper
