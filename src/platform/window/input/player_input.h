#pragma once
// PlayerInput: the mouse and the keyboard, taken as a phone takes touches.
//
//   right button held, moving   turns the held gun's aiming camera (the first-person look);
//                               the movement is also the device's "Mouse X" / "Mouse Y" axes
//                               and the buttons its held pointer, for the game's own swipes
//   left click on the world     fires the held gun, unless a bullet camera flies or time stands
//   wheel up / down             zooms in, then narrows the zoom slider beside the scope image;
//                               widens it, then zooms out
//   Z                           zooms in or out
//   N                           night vision: presses the button bound to its call
//   F                           the speed-up: calls the first operation of that name
//   R                           reloads the held gun
//   Escape                      the back key
#include <string>

#include <SDL.h>

#include "platform/engine/runtime.h"

namespace sniper::window {

struct InputConfig {
  std::string nightVisionCall = "ActivateNV";  // the call the night-vision button makes
  std::string speedUpCall = "GoFasterNow";     // the operation that speeds up a camera move
};

class PlayerInput {
 public:
  explicit PlayerInput(InputConfig config) : config_(std::move(config)) {}

  // Takes one event that the interface did not take.
  void handle(engine::Runtime& rt, const SDL_Event& event);
  // Hands the pointer's movement since the last frame to the device; called before each step
  // (a second step of the same displayed frame sees no movement).
  void beforeStep(engine::Runtime& rt);

 private:
  void look(engine::Runtime& rt, float dx, float dy);
  void fire(engine::Runtime& rt);
  void wheel(engine::Runtime& rt, int steps);
  void key(engine::Runtime& rt, SDL_Keycode key);

  InputConfig config_;
  float moveX_ = 0;
  float moveY_ = 0;
};

// Presses the first active button whose scene bindings make `call`; where none does, calls the
// operation `call`, without arguments, of the first active, enabled component offering it.
// Returns whether anything was pressed or called.
bool triggerCall(engine::Runtime& rt, const std::string& call);

}  // namespace sniper::window
