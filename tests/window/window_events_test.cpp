// What the window itself does with its events while the player plays: losing the focus pauses
// the mission, F11 and Alt+Enter fill the display and give the window back. Events are pushed
// into SDL's queue ahead of a close, and the front plays until it reads the close. Runs under
// a display (CTest starts it under xvfb-run).
#include <gtest/gtest.h>

#include "platform/kits/player_controller.h"
#include "platform/kits/weapon.h"
#include "platform/store/progress_store.h"
#include "platform/ui/button.h"
#include "platform/window/window_front.h"
#include "support/mission_in_play.h"
#include "support/temp_dir.h"

namespace sniper::window {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class WindowEvents : public ::testing::Test {
 protected:
  WindowEvents()
      : rt_(testing::missionFixture(dir_.path())),
        front_(config()) {
    testing::playPastTheBriefing(rt_);
  }
  static FrontConfig config() {
    FrontConfig c;
    c.window = {.title = "sniper test", .width = kWidth, .height = kHeight, .vsync = false};
    return c;
  }
  // Plays until the events pushed and a close after them are read.
  void playThrough(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    front_.play(rt_);
  }
  // Plays `frames` displayed frames after the events pushed.
  void playFrames(std::initializer_list<SDL_Event> events, int frames) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
    int left = frames;
    front_.play(rt_, nullptr, [&](engine::Runtime&) {
      if (--left > 0) return;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
  }
  // The window's size once the display has had a moment to follow a change.
  engine::Vec2 settledSize() {
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    return {float(w), float(h)};
  }

  testing::TempDir dir_;
  engine::Runtime rt_;
  WindowFront front_;
};

TEST_F(WindowEvents, LosingTheFocusPausesTheMissionAndGettingItBackDoesNotResumeIt) {
  playThrough({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(rt_.time().timeScale(), 0);
  EXPECT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
  // Lost again while paused: the pause panel stays as it is.
  playThrough({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(rt_.findByPath("/PopUps/pausePanel")->activeInHierarchy());
}

TEST_F(WindowEvents, F11AndAltEnterFillTheDisplayAndGiveTheWindowBack) {
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  ASSERT_NE(display.w, kWidth);
  playThrough({keyDown(SDLK_F11)});
  EXPECT_EQ(settledSize(), engine::Vec2(display.w, display.h));
  const int rounds = rt_.findObjectOfType<kits::PlayerController>()->weapon()->roundsLeft();
  playThrough({keyDown(SDLK_RETURN, KMOD_LALT)});
  EXPECT_EQ(settledSize(), engine::Vec2(kWidth, kHeight));
  // Alt+Enter is the window's own: its Enter pressed nothing (the fire button first of all).
  EXPECT_EQ(rt_.findObjectOfType<kits::PlayerController>()->weapon()->roundsLeft(), rounds);
}

TEST_F(WindowEvents, TheMouseIsCapturedInTheScopeAndFreeOutOfItAndWhilePaused) {
  SDL_Event wheel{};
  wheel.wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  playFrames({wheel}, 3);
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  playFrames({keyDown(SDLK_ESCAPE)}, 3);
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  playFrames({keyDown(SDLK_ESCAPE)}, 3);
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  playFrames({keyDown(SDLK_z)}, 3);
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

}  // namespace
}  // namespace sniper::window
