#pragma once
// DeviceInput: the window's devices (mouse, keyboard, text input, touch fingers and their
// pinch) turned into the input layer's presses, keys and text, in design units. A mouse's left
// button is a finger; moving with the right button held aims without pressing anything, and a
// right click without moving brings the scope up or down.
//
// While the mouse is captured (the player aims in the scope, the cursor hidden), every mouse
// movement turns the gun and a left click fires at the cross hair at once, as a tap there.
//
// Typing goes into the text field shown, focused for it if need be; Enter there confirms it
// and presses its panel's first button (a name is typed and saved without the mouse).
//
// SDL's mouse events made from touches are left out, so a finger counts once. A second finger
// calls off the first one's press: two fingers pinch, they never tap.
#include <SDL.h>

#include "platform/input/input_layer.h"
#include "platform/window/gl_window.h"

namespace sniper::window {

class DeviceInput {
 public:
  // `sensitivity` scales how far the captured mouse turns the gun.
  explicit DeviceInput(input::InputLayer& layer, float sensitivity = 1) : layer_(layer), sensitivity_(sensitivity) {}

  input::InputLayer& layer() { return layer_; }
  void setCaptured(bool captured) { captured_ = captured; }
  bool captured() const { return captured_; }
  // Takes one event of a window of `size`.
  void handle(const SDL_Event& event, const WindowSize& size);

 private:
  bool typing(input::Key key);
  void mouseButton(const SDL_MouseButtonEvent& e, engine::Vec2 at, engine::Vec2 centre);
  void finger(const SDL_TouchFingerEvent& e, engine::Vec2 at);

  input::InputLayer& layer_;
  float sensitivity_;
  bool captured_ = false;
  float rightTravel_ = 0;   // design units the mouse moved with its right button held
  bool fingerDown_ = false;  // the press held is a finger's
  SDL_FingerID finger_ = 0;  // which one
};

}  // namespace sniper::window
