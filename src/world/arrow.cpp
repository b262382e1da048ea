/*
 * Takes its mission reference from the instance published when the first frame runs, and zeroes
 * the counter then.
 */
#include "world/arrow.h"

namespace sniper {

void Arrow::onStart() {
  Quests = engine::refTo(MissionEvents::ins(runtime()).get());
  counter = 0;
}

void Arrow::bind(engine::TypeBuilder<Arrow>& t) {
  using Self = Arrow;
  t.state(SNIPER_M(counter)).state(SNIPER_M(Quests)).field(SNIPER_M(temp));
}

SNIPER_REGISTER_COMPONENT(Arrow)

}  // namespace sniper
