#include "frontend/loading.h"

#include "platform/engine/runtime.h"
#include "state/progress_keys.h"

namespace sniper {

void loading::onStart() {
  if (!Tips.empty()) showTips();  // a tip to read while the mission loads
  startRoutine(loadGamePlay());
}

engine::Routine loading::loadGamePlay() {
  // The mission to play is already in the progress store; nothing is read or written here.
  co_await engine::WaitSeconds{1};
  runtime().loadScene(std::string(scenes::GamePlay));
}

void loading::showTips() {
  if (Tips.empty()) {
    runtime().log().error("loading on " + gameObject().path() + ": Tips is empty, no tip to show");
    return;
  }
  const int index = runtime().random().range(0, static_cast<int>(Tips.size()));
  if (tipsTextField) tipsTextField->setText(Tips[static_cast<size_t>(index)]);
}

void loading::bind(engine::TypeBuilder<loading>& t) {
  using Self = loading;
  t.field(SNIPER_M(tipsTextField)).field(SNIPER_M(Tips)).op(SNIPER_M(showTips));
}

SNIPER_REGISTER_COMPONENT(loading)

}  // namespace sniper
