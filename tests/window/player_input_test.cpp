/*
 * Feeds hand-built SDL events to PlayerInput in a running mission scene and reads the result from
 * the game itself: camera angles, rounds left, zoom, pointer state. Events act through handle,
 * while mouse movement also waits for beforeStep to reach the device's axes. The last test uses
 * triggerCall, which starts game operations by name, on a runtime of its own.
 */
#include "platform/window/input/player_input.h"

#include <gtest/gtest.h>

#include "platform/kits/iron_sights.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "support/temp_dir.h"

namespace sniper::window {
namespace {

// The mission scene in play with the plain gun: main-story mission 0, past its briefing.
class PlayerInputTest : public ::testing::Test {
 protected:
  PlayerInputTest()
      : rt_({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission", .dataDir = dir_.path()}) {
    // Both values are stored before the scene loads, so its objects find them from their first
    // frame.
    rt_.store().setInt("Tutorial", 1);
    rt_.store().setInt("P_Type", 0);
    rt_.loadSceneNow("GamePlay");
    rt_.runFrames(2);
    // This button is bound to StartGame, which closes the briefing panel.
    rt_.findByPath("/PopUps/InstructionPanel/OkBtn")->getComponent<ui::Button>()->click();
    rt_.runFrames(2);
    player_ = rt_.findObjectOfType<kits::PlayerController>();
  }

  // The held buttons travel in the motion event as a mask, so a drag needs no button event before
  // it.
  static SDL_Event motion(int dx, int dy, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.state = buttons;
    return e;
  }
  static SDL_Event button(Uint8 which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    return e;
  }
  static SDL_Event wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
  }
  static SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
  }
  // Looked up afresh on each call from the weapon in hand; player_ and its weapon must not be
  // null.
  engine::Transform& aim() { return kits::aimingCamera(*player_->weapon()).transform(); }

  // Declared before rt_, whose initialiser takes its path; it is also destroyed after rt_.
  testing::TempDir dir_;
  engine::Runtime rt_;
  kits::PlayerController* player_ = nullptr;
  PlayerInput input_{InputConfig{}};
};

TEST_F(PlayerInputTest, DraggingWithTheRightButtonTurnsTheAimOnlyWhileHeld) {
  ASSERT_NE(player_, nullptr);
  ASSERT_NE(player_->weapon(), nullptr);
  const engine::Vec3 before = aim().eulerAngles();
  input_.handle(rt_, button(SDL_BUTTON_RIGHT, true));
  EXPECT_TRUE(rt_.device().pointerHeld(1));
  EXPECT_FALSE(rt_.device().pointerHeld(0));
  input_.handle(rt_, button(SDL_BUTTON_RIGHT, false));
  input_.handle(rt_, motion(100, 0, 0));
  EXPECT_NEAR(engine::deltaAngle(before.y, aim().eulerAngles().y), 0, 1e-3);
  // The turn is 0.15 degrees a pixel: 100 gives 15 and -40 gives -6. SDL's y grows downwards, so a
  // negative yrel looks up, which is a negative pitch.
  input_.handle(rt_, motion(100, -40, SDL_BUTTON(SDL_BUTTON_RIGHT)));
  EXPECT_NEAR(engine::deltaAngle(before.y, aim().eulerAngles().y), 15, 0.01);  // right
  EXPECT_NEAR(engine::deltaAngle(before.x, aim().eulerAngles().x), -6, 0.01);  // up
  // A long drag stops short of looking straight up.
  input_.handle(rt_, motion(0, -5000, SDL_BUTTON(SDL_BUTTON_RIGHT)));
  // Unlimited, 5000 pixels would add 750 degrees; the pitch is held at -85.
  EXPECT_NEAR(engine::deltaAngle(0, aim().eulerAngles().x), -85, 0.01);
  // The movement reaches the device's axes once, before the next step.
  input_.beforeStep(rt_);
  EXPECT_GT(rt_.device().axis("Mouse X"), 0);
  // The axis has the opposite sign to yrel: dragging up is positive.
  EXPECT_GT(rt_.device().axis("Mouse Y"), 0);
  // With no motion since the last call, the axis goes back to zero.
  input_.beforeStep(rt_);
  EXPECT_EQ(rt_.device().axis("Mouse X"), 0);
}

TEST_F(PlayerInputTest, ALeftClickFiresExceptWhileTimeStands) {
  kits::Weapon& gun = *player_->weapon();
  const int rounds = gun.roundsLeft();
  input_.handle(rt_, button(SDL_BUTTON_LEFT, true));
  input_.handle(rt_, button(SDL_BUTTON_LEFT, false));
  EXPECT_EQ(gun.roundsLeft(), rounds - 1);
  rt_.time().setTimeScale(0);
  input_.handle(rt_, button(SDL_BUTTON_LEFT, true));
  EXPECT_EQ(gun.roundsLeft(), rounds - 1);
  // The press still reaches the device at time scale 0; only the shot is held back.
  EXPECT_TRUE(rt_.device().pointerHeld(0));
  // R fills the clip within this call, with time still stopped and no frame run.
  input_.handle(rt_, key(SDLK_r));
  EXPECT_EQ(gun.roundsLeft(), gun.roundsPerClip());
}

TEST_F(PlayerInputTest, TheWheelZoomsInAndOutAndKeysReachTheGame) {
  auto* sights = rt_.findObjectOfType<kits::IronSights>();
  ASSERT_NE(sights, nullptr);
  input_.handle(rt_, wheel(1));
  EXPECT_TRUE(sights->zoomed());
  input_.handle(rt_, key(SDLK_z));
  EXPECT_FALSE(sights->zoomed());
  input_.handle(rt_, key(SDLK_ESCAPE));
  // The back key is read after a step, whereas zoom changes within handle.
  rt_.step();
  EXPECT_TRUE(rt_.device().backKeyDown());
  // N presses the night-vision button: it is locked while night vision runs.
  ui::Button* nv = rt_.findByPath("/Canvas/GameBtns/NV_Btn")->getComponent<ui::Button>();
  ASSERT_TRUE(nv->interactable());
  input_.handle(rt_, key(SDLK_n));
  EXPECT_FALSE(nv->interactable());
}

TEST(TriggerCall, PressesTheBoundButtonElseCallsTheOperationAndSaysWhenNothingOffersIt) {
  testing::TempDir dir;
  // Nothing clicks the briefing away here, so its OK button is still there for StartGame to press.
  engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission", .dataDir = dir.path()});
  rt.loadSceneNow("GamePlay");
  rt.runFrames(1);
  EXPECT_FALSE(triggerCall(rt, "NoSuchCall"));
  ASSERT_TRUE(triggerCall(rt, "StartGame"));  // the briefing's OK button is bound to it
  EXPECT_FALSE(rt.findByPath("/PopUps/InstructionPanel")->activeInHierarchy());
  rt.runFrames(1);
  // The pause button is bound to Pause but hidden; the mission controller offers it too.
  rt.findByPath("/Canvas/GameBtns")->setActive(false);
  ASSERT_TRUE(triggerCall(rt, "Pause"));
  EXPECT_EQ(rt.time().timeScale(), 0);
}

}  // namespace
}  // namespace sniper::window
