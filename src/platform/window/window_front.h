#pragma once
// WindowFront: the window over a runtime, beside the headless front. It draws what the player
// sees (the world through the camera in view, the view's effects, the interface) and plays
// the runtime at its fixed frame time while drawing at the display's rate; the player's input
// reaches the game through the platform's input layer, as a script's does.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/runtime.h"
#include "platform/input/input_layer.h"
#include "platform/window/gl_window.h"
#include "platform/window/input/device_input.h"
#include "platform/window/interface/interface_painter.h"
#include "platform/window/screenshot/screen_json.h"
#include "platform/window/sound/sound_output.h"
#include "platform/window/world/world_renderer.h"

namespace sniper::window {

struct FrontConfig {
  WindowConfig window;
  input::InputConfig input;
  Theme theme;
  std::string nightShader = "Unlit/Transparent Colored";  // the night-vision look's shader
  float mouseSensitivity = 1;  // how far the mouse turns the gun in the scope, times the default
  std::filesystem::path screenshotDir = ".";  // where F12 saves the picture
};

class WindowFront {
 public:
  // Opens the window. Throws WindowError when there is no display.
  explicit WindowFront(const FrontConfig& config);

  // The screen in design units.
  engine::Vec2 screen() const;
  // Draws one frame of `rt` and shows it, taking no input (a script plays the game).
  void show(engine::Runtime& rt);
  // Draws one frame of `rt` and saves it as `NAME.png` and what it shows as `NAME.json`
  // (`file` without its extension).
  void saveScreenshot(engine::Runtime& rt, const std::filesystem::path& file);
  // Plays `rt` until the window is closed or the game quits: as many of the runtime's fixed
  // frames as real time asks for (at most a few per displayed frame), one drawing per display
  // refresh, the player's input between them. `listener` hears the input (a recorder);
  // `beforeFrame`, when set, runs before each displayed frame (a designer's reload).
  // F11 and Alt+Enter switch to the whole display and back; F12 saves the picture as
  // `sniper-YYYYMMDD-HHMMSS.png` in the screenshot folder. While the player looks through the
  // scope in play the mouse is captured: the cursor hidden, every movement aiming. A window
  // that loses its focus or is minimised pauses the mission (its pause button), and a
  // minimised one stands still until it is shown again.
  void play(engine::Runtime& rt, input::InputListener* listener = nullptr,
            const std::function<void(engine::Runtime&)>& beforeFrame = {});
  // Draws `frames` frames of `rt`, stepping it once for each, as fast as they go; returns the
  // seconds taken by the whole frames and by their drawing alone.
  struct BenchTimes {
    double frames = 0;
    double drawing = 0;
  };
  BenchTimes bench(engine::Runtime& rt, int frames);
  // Shows `message` (a content mistake) over the picture until the next frame.
  void setNotice(std::string message) { notice_ = std::move(message); }
  // The world as drawn last (the screenshot's record of the objects in view).
  const SceneView& lastView() const { return view_; }

 private:
  // Handles waiting events, the player's through `device`; false once the window was asked to
  // close.
  bool pollEvents(DeviceInput* device);
  // Handles an event of the window itself (its size, its focus); true when it was one.
  bool windowEvent(const SDL_Event& event, DeviceInput& device);
  // Saves the picture in the framebuffer for F12, saying where in the log of `rt`.
  void savePicture(engine::Runtime& rt);
  // Captures the mouse while the player aims in the scope, never in the middle of a press.
  void captureWhileAiming(engine::Runtime& rt, DeviceInput& device);
  void render(engine::Runtime& rt, const input::InputLayer* layer);
  // The objects of the world drawn last that are on screen, for the screenshot's record.
  std::vector<DrawnObject> drawnObjects() const;

  FrontConfig config_;
  GlWindow window_;
  ViewGatherer gatherer_;
  SceneView view_;
  WorldRenderer world_;
  SoundOutput sound_;
  InterfacePainter painter_;
  std::string notice_;
  bool centreOnWorld_ = false;  // as drawn last: a press at the screen's centre reaches the world
  bool pictureAsked_ = false;   // F12 was pressed: the next picture drawn is saved
};

// Whether the player aims in play now, with neither the scope nor a bullet camera in view: the
// cross hair is drawn.
bool aimingInPlay(engine::Runtime& rt);
// Whether the player aims in play through the scope now: the mouse aims.
bool aimingInScope(engine::Runtime& rt);

}  // namespace sniper::window
