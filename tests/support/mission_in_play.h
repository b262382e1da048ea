#pragma once
// The input tests' mission: the fixture content's mission scene, main-story mission 0 with the
// plain gun and no tutorial, played past its briefing, so presses, keys and the pointer reach a
// mission in play.
#include <filesystem>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"

namespace sniper::testing {

inline engine::RuntimeConfig missionFixture(const std::filesystem::path& dataDir) {
  return {.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission", .dataDir = dataDir};
}

inline void playPastTheBriefing(engine::Runtime& rt) {
  rt.store().setInt("Tutorial", 1);
  rt.store().setInt("P_Type", 0);
  rt.loadSceneNow("GamePlay");
  rt.runFrames(2);
  rt.findByPath("/PopUps/InstructionPanel/OkBtn")->getComponent<ui::Button>()->click();
  rt.runFrames(2);
}

}  // namespace sniper::testing
