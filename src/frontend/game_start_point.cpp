/*
 * Switches two panels through one static helper that deactivates the first before it activates the
 * second; a null reference on either side is skipped, so the other panel still changes.
 */
#include "frontend/game_start_point.h"

namespace sniper {

void gameStartPoint::show(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show) {
  if (hide) hide->setActive(false);
  if (show) show->setActive(true);
}

void gameStartPoint::gotoMainMenu() { show(InApp, MainMenu); }
void gameStartPoint::gotoInApp() { show(MainMenu, InApp); }

void gameStartPoint::bind(engine::TypeBuilder<gameStartPoint>& t) {
  using Self = gameStartPoint;
  t.field(SNIPER_M(MainMenu))
      .field(SNIPER_M(InApp))
      .op(SNIPER_M(gotoMainMenu))
      .op(SNIPER_M(gotoInApp));
}

SNIPER_REGISTER_COMPONENT(gameStartPoint)

}  // namespace sniper
