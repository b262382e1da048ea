#pragma once
// DeviceInput: the window's devices (mouse, keyboard, text input, touch fingers and their
// pinch) turned into the input layer's presses, keys and text, in design units. A mouse's left
// button is a finger; moving with the right button held aims without pressing anything.
// SDL's mouse events made from touches are left out, so a finger counts once.
#include <SDL.h>

#include "platform/input/input_layer.h"

namespace sniper::window {

class DeviceInput {
 public:
  explicit DeviceInput(input::InputLayer& layer) : layer_(layer) {}

  // Takes one event of a window of `width` x `height` pixels.
  void handle(const SDL_Event& event, int width, int height);

 private:
  bool typing(input::Key key) const;

  input::InputLayer& layer_;
};

}  // namespace sniper::window
