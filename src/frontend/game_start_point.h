#pragma once
// Switches the main-menu scene between its two halves: the main-menu panel and the gun-shop
// panel, which live side by side in the same scene.
#include "platform/engine/registry.h"

namespace sniper {

class gameStartPoint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MainMenu;  // the main-menu panel
  engine::Ref<engine::GameObject> InApp;     // the gun-shop panel

  // Hides the shop panel, then shows the main-menu panel.
  void gotoMainMenu();
  // Hides the main-menu panel, then shows the shop panel.
  void gotoInApp();

  static void bind(engine::TypeBuilder<gameStartPoint>& t);

 private:
  static void show(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show);
};

}  // namespace sniper
