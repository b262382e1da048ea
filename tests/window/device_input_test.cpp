// The window's device events reach the game as a person means them: mouse coordinates on a
// high-density display, the captured mouse aiming in the scope and firing at the cross hair,
// the right button's click and drag, a flipped wheel, and two fingers that pinch but never tap.
// Made-up SDL events on the mission fixture in play; no display is needed.
#include "platform/window/input/device_input.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/engine_fixture.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/mission_in_play.h"
#include "support/temp_dir.h"

namespace sniper::window {
namespace {

using engine::Vec2;

// A 1280 x 720 window of points drawn at twice as many pixels.
constexpr WindowSize kDense{.pixelWidth = 2560, .pixelHeight = 1440, .pointWidth = 1280, .pointHeight = 720};
constexpr WindowSize kPlain{};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.button.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(Uint32 buttons, int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.state = buttons;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class DeviceInputTest : public ::testing::Test {
 protected:
  DeviceInputTest()
      : rt_(testing::missionFixture(dir_.path())) {
    testing::playPastTheBriefing(rt_);
    player_ = rt_.findObjectOfType<kits::PlayerController>();
  }
  int rounds() { return player_->weapon()->roundsLeft(); }
  float yaw() { return kits::aimingCamera(*player_->weapon()).transform().eulerAngles().y; }
  void send(const SDL_Event& e, const WindowSize& size = kPlain) { device_.handle(e, size); }
  void click(Uint8 button, int x, int y, const WindowSize& size = kPlain) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, button, x, y), size);
    send(mouseButton(SDL_MOUSEBUTTONUP, button, x, y), size);
  }
  bool zoomed() { return rt_.findObjectOfType<kits::IronSights>()->zoomed(); }

  testing::TempDir dir_;
  engine::Runtime rt_;
  kits::PlayerController* player_ = nullptr;
  input::InputLayer layer_{rt_};
  DeviceInput device_{layer_, 2};
};

TEST_F(DeviceInputTest, OnADenseDisplayAClickLandsOnTheButtonUnderTheCursor) {
  // The pause button spans (24, 24) to (164, 84) in design units, the same in points: a click
  // near its top-left corner, read as pixels, would land at (15, 15), beside it.
  click(SDL_BUTTON_LEFT, 30, 30, kDense);
  EXPECT_EQ(rt_.time().timeScale(), 0);
}

TEST_F(DeviceInputTest, TheCapturedMouseAimsByItsMovementAndFiresAtTheCrossHair) {
  const float before = yaw();
  send(mouseMotion(0, 10, 10, 50, 0));  // uncaptured, no button: only the cursor moves
  EXPECT_FLOAT_EQ(yaw(), before);
  device_.setCaptured(true);
  send(mouseMotion(0, 10, 10, 50, 0));
  const float turned = engine::deltaAngle(before, yaw());
  EXPECT_GT(turned, 0);
  // Twice the sensitivity of a drag of the same distance.
  device_.setCaptured(false);
  const float dragFrom = yaw();
  layer_.look({50, 0});
  EXPECT_NEAR(turned, 2 * engine::deltaAngle(dragFrom, yaw()), 1e-3);
  device_.setCaptured(true);
  const int before_rounds = rounds();
  // The cursor's last place is over the pause button; captured, the click is at the centre.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 94, 54));
  EXPECT_EQ(rounds(), before_rounds - 1);  // as the button goes down
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 94, 54));
  EXPECT_EQ(rounds(), before_rounds - 1);
  EXPECT_EQ(rt_.time().timeScale(), 1);
}

TEST_F(DeviceInputTest, ARightClickTogglesTheScopeAndARightDragAimsWithoutIt) {
  click(SDL_BUTTON_RIGHT, 640, 300);
  EXPECT_TRUE(zoomed());
  const float before = yaw();
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 640, 300));
  send(mouseMotion(SDL_BUTTON(SDL_BUTTON_RIGHT), 700, 300, 60, 0));
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 700, 300));
  EXPECT_TRUE(zoomed());
  EXPECT_GT(engine::deltaAngle(before, yaw()), 0);
  click(SDL_BUTTON_RIGHT, 700, 300);
  EXPECT_FALSE(zoomed());
}

TEST_F(DeviceInputTest, AFlippedWheelZoomsTheWayTheFingersMove) {
  SDL_Event e{};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  send(e);
  EXPECT_TRUE(zoomed());
}

TEST_F(DeviceInputTest, OneFingerTapsAndTwoFingersNeverFire) {
  const int before = rounds();
  send(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.3f));
  send(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.3f));
  EXPECT_EQ(rounds(), before - 1);
  send(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.3f));
  send(fingerEvent(SDL_FINGERDOWN, 8, 0.6f, 0.3f));
  send(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.3f));
  send(fingerEvent(SDL_FINGERUP, 8, 0.6f, 0.3f));
  EXPECT_EQ(rounds(), before - 1);
  EXPECT_FALSE(rt_.device().pointerHeld(0));
}

// A name panel over the mission in play: what a player types goes into its field, even before
// clicking it, and never reaches the game as keys (N for night vision, Space to fire); Enter
// saves it.
TEST_F(DeviceInputTest, TypedLettersGoIntoTheFieldShownNotToTheGameAndEnterSavesThem) {
  testing::addScene(rt_, R"(
objects:
  - name: NamePnl
    components: [{ type: Rect, anchor: Center, size: [600, 300] }]
    children:
      - name: Field
        components: [{ type: Rect, anchor: Top, position: [0, 40], size: [400, 60] }, { type: Text, text: "" }, { type: InputField }]
      - name: SaveBtn
        components: [{ type: Rect, anchor: Bottom, position: [0, -40], size: [200, 60] }, { type: Text, text: "Save" }, { type: Button }]
)");
  int saved = 0;
  rt_.findByPath("/NamePnl/SaveBtn")->getComponent<ui::Button>()->addListener([&] { ++saved; });
  const int before = rounds();
  for (const auto& [key, text] : {std::pair{SDLK_n, "N"}, {SDLK_SPACE, " "}, {SDLK_a, "a"}}) {
    SDL_Event down{};
    down.key.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    send(down);
    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", text);
    send(typed);
  }
  EXPECT_EQ(rt_.findByPath("/NamePnl/Field")->getComponent<ui::Text>()->text(), "N a");
  EXPECT_EQ(rounds(), before);
  SDL_Event enter{};
  enter.key.type = SDL_KEYDOWN;
  enter.key.keysym.sym = SDLK_RETURN;
  send(enter);
  EXPECT_EQ(saved, 1);  // confirmed and saved by one Enter
  EXPECT_EQ(layer_.focusedPath(), "");
  EXPECT_TRUE(rt_.findByPath("/Canvas/GameBtns/NV_Btn")->getComponent<ui::Button>()->interactable());  // night vision stayed off
}

}  // namespace
}  // namespace sniper::window
