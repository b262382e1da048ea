/*
 * Shows a mission's tip after a delay and remembers that the player closed it. onStart passes the
 * current quest number to CheckIfInfoAvailable, which finds the matching entry and puts its
 * position in `Level`. GiveInfo and CloseInfo both work from that position, so it has to be set
 * before either runs.
 */
#include "frontend/extra_info_inside_game.h"

#include <cmath>

#include "mission/quest_manager.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/screen.h"

namespace sniper {

using screen::show;

void extraInfo::bind(engine::RecordBuilder<extraInfo>& r) {
  using Self = extraInfo;
  r.field(SNIPER_M(levelNo)).field(SNIPER_M(instruction)).field(SNIPER_M(Hand)).field(SNIPER_M(levelType));
}

void extraInfoInsideGame::onStart() {
  const auto& mission = QuestManager::ins(runtime());
  if (!mission) {
    runtime().log().error(gameObject().path() + ": extraInfoInsideGame found no mission controller; no tip shows");
    return;
  }
  CheckIfInfoAvailable(mission->currentQuest);
}

void extraInfoInsideGame::tagPlayer(bool val) const {
  if (const auto& mission = QuestManager::ins(runtime())) mission->TagPlayer(val);
}

void extraInfoInsideGame::CheckIfInfoAvailable(int no) {
  const auto& mission = QuestManager::ins(runtime());
  const int kind = mission ? mission->LevelType : 0;
  for (size_t n = 0; n < Info.size(); ++n) {
    // The search ends at the first match even when that tip was closed earlier, so a second entry
    // for the same mission is not reached.
    if (Info[n].levelNo != no || Info[n].levelType != kind) continue;
    Level = static_cast<int>(n);
    // The key is built from the position: the third entry uses "info2". Inserting or reordering
    // entries makes the closed marks apply to other tips.
    if (runtime().store().getInt(keys::numbered(keys::infoPrefix, Level)) == 1) gameObject().setActive(false);
    else startRoutine(GiveInfo(no));
    return;
  }
}

// The mission number goes unused; the entry is looked up through `Level` once the wait is over.
engine::Routine extraInfoInsideGame::GiveInfo(int) {
  // A wait that is not a number or negative would never end or end at once; both are mistakes.
  co_await engine::WaitSeconds{std::isfinite(waitTime) && waitTime > 0 ? waitTime : 0.0};
  // CloseInfo reverses this with tagPlayer(true).
  tagPlayer(false);
  show(infoPnl, true);
  if (const extraInfo* tip = screen::entry(Info, Level)) {
    show(tip->Hand, true);
    screen::write(InfoField, tip->instruction);
  }
}

void extraInfoInsideGame::CloseInfo() {
  tagPlayer(true);
  gameObject().setActive(false);
  show(infoPnl, false);
  if (const extraInfo* tip = screen::entry(Info, Level)) show(tip->Hand, false);
  screen::write(InfoField, "");
  // This mark makes CheckIfInfoAvailable switch the object off next time instead of starting the
  // tip.
  runtime().store().setInt(keys::numbered(keys::infoPrefix, Level), 1);
}

void extraInfoInsideGame::bind(engine::TypeBuilder<extraInfoInsideGame>& t) {
  using Self = extraInfoInsideGame;
  t.field(SNIPER_M(Info))
      .field(SNIPER_M(infoPnl))
      .field(SNIPER_M(InfoField))
      .field(SNIPER_M(waitTime))
      .field(SNIPER_M(Level))
      .op(SNIPER_M(CheckIfInfoAvailable))
      .op(SNIPER_M(CloseInfo));
}

SNIPER_REGISTER_COMPONENT(extraInfoInsideGame)

}  // namespace sniper
