/*
 * Compares the calendar's state with the mark every frame and switches the mark only when they
 * differ; without a calendar it is hidden.
 */
#include "platform/kits/prize_due_mark.h"

namespace sniper::kits {

void PrizeDueMark::bind(engine::TypeBuilder<PrizeDueMark>& t) {
  using Self = PrizeDueMark;
  t.field(SNIPER_M_(calendar)).field(SNIPER_M_(mark));
}

void PrizeDueMark::onUpdate() {
  if (!mark_) return;
  const bool due = calendar_ && calendar_->claimable();
  if (mark_->activeSelf() != due) mark_->setActive(due);
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::PrizeDueMark, "PrizeDueMark")
