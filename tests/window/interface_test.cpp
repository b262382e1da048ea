#include "platform/window/interface/interface.h"

#include <gtest/gtest.h>

#include "platform/media/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/window/gl_window.h"
#include "support/temp_dir.h"

namespace sniper::window {
namespace {

using engine::GameObject;

// A window at the interface's own screen size (1280 x 720: one screen unit, one pixel).
class InterfaceTest : public ::testing::Test {
 protected:
  InterfaceTest() : window_({.title = "test", .width = 1280, .height = 720, .vsync = false}), rt_({.dataDir = dir_.path()}) {}

  // Draws the interface a few times (Dear ImGui sizes new windows over their first frames).
  std::vector<DrawnButton> draw(bool takesInput = false) {
    std::vector<DrawnButton> buttons;
    for (int i = 0; i < 3; ++i) {
      window_.beginUi(false);
      buttons = drawInterface(rt_, window_.width(), window_.height(), takesInput);
      window_.endUi();
      window_.swap();
    }
    return buttons;
  }
  GameObject& button(const char* name, GameObject& parent) {
    GameObject& o = rt_.createObject(name, &parent);
    o.addComponent<ui::Button>();
    return o;
  }

  GlWindow window_;
  testing::TempDir dir_;
  engine::Runtime rt_;
};

TEST_F(InterfaceTest, APanelStandsWhereItsPositionAndRectSayAndItsButtonsAreListed) {
  GameObject& canvas = rt_.createObject("Canvas");
  GameObject& menu = rt_.createObject("Menu", &canvas);
  menu.transform().setLocalPosition({300, 200, 0});
  menu.addComponent<ui::Rect>().setSize({400, 300});
  button("Play", menu).addComponent<ui::Rect>().setSize({200, 40});
  button("Shop", menu);
  const std::vector<DrawnButton> buttons = draw();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].path, "/Canvas/Menu/Play");
  EXPECT_NEAR(buttons[0].left, 300, 20);
  EXPECT_NEAR(buttons[0].top, 200, 40);
  EXPECT_NEAR(buttons[0].right - buttons[0].left, 200, 1);
  EXPECT_NEAR(buttons[0].bottom - buttons[0].top, 40, 1);
  EXPECT_GT(buttons[1].top, buttons[0].bottom);  // in scene order, one below the other
}

TEST_F(InterfaceTest, HiddenPanelsAndTheWorldsWidgetsAreNotDrawn) {
  GameObject& canvas = rt_.createObject("Canvas");
  GameObject& shown = rt_.createObject("Shown", &canvas);
  button("Ok", shown);
  GameObject& hidden = rt_.createObject("Hidden", &canvas);
  button("Gone", hidden);
  hidden.setActive(false);
  GameObject& guard = rt_.createObject("Guard");
  guard.addComponent<media::Camera>();  // anything of the world: its widgets float in the world
  button("Bar", guard);
  const std::vector<DrawnButton> buttons = draw();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].path, "/Canvas/Shown/Ok");
}

}  // namespace
}  // namespace sniper::window
