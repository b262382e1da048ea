#pragma once
// WindowFront: the window over a runtime, beside the headless front. It draws what the player
// sees (the world through the camera in view, the view's effects, the interface) and plays
// the runtime at its fixed frame time while drawing at the display's rate.
#include <filesystem>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/window/gl_window.h"
#include "platform/window/interface/interface.h"
#include "platform/window/input/player_input.h"
#include "platform/window/world/world_renderer.h"

namespace sniper::window {

struct FrontConfig {
  WindowConfig window;
  InputConfig input;
  std::string nightShader = "Unlit/Transparent Colored";  // the night-vision look's shader
};

class WindowFront {
 public:
  // Opens the window. Throws WindowError when there is no display.
  explicit WindowFront(const FrontConfig& config);

  // Draws one frame of `rt` and shows it, taking no input (a script plays the game).
  void show(engine::Runtime& rt);
  // Draws one frame of `rt` and saves it as a PNG file.
  void saveScreenshot(engine::Runtime& rt, const std::filesystem::path& file);
  // Plays `rt` until the window is closed or the game quits: as many of the runtime's fixed
  // frames as real time asks for (at most a few per displayed frame), one drawing per display
  // refresh, the player's input between them.
  void play(engine::Runtime& rt);
  // Draws `frames` frames of `rt`, stepping it once for each, as fast as they go; returns the
  // seconds taken.
  double bench(engine::Runtime& rt, int frames);
  // The buttons of the frame drawn last, where they are on screen.
  const std::vector<DrawnButton>& buttons() const { return buttons_; }

 private:
  // Handles waiting events; false once the window was asked to close.
  bool pollEvents(engine::Runtime& rt, bool interactive);
  void render(engine::Runtime& rt, bool interactive);

  FrontConfig config_;
  GlWindow window_;
  WorldRenderer world_;
  PlayerInput input_;
  std::vector<DrawnButton> buttons_;
};

}  // namespace sniper::window
