#pragma once
// GlWindow: one SDL window with an OpenGL 3.3 core context and a Dear ImGui context on it
// (SDL and OpenGL 3 backends). Only one lives at a time: SDL and Dear ImGui keep process-wide
// state.
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>

namespace sniper::window {

// The window cannot open: no display, or no OpenGL 3.3. The message is one line.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowConfig {
  std::string title = "sniper";
  int width = 1280;
  int height = 720;
  bool vsync = true;  // false: frames as fast as they draw (scripts, the benchmark)
  bool fullscreen = false;  // the whole display, at its own resolution
};

// The window as events measure it: its drawable in pixels, and its size in the points of the
// mouse's coordinates (fewer than the pixels on a high-density display).
struct WindowSize {
  int pixelWidth = 1280, pixelHeight = 720;
  int pointWidth = 1280, pointHeight = 720;
};

class GlWindow {
 public:
  explicit GlWindow(const WindowConfig& config);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // The drawable's size in pixels.
  int width() const;
  int height() const;
  // The drawable's size and the window's in the points of mouse coordinates.
  WindowSize size() const;
  // Fills the display, or goes back to the window it was.
  void setFullscreen(bool on);
  bool fullscreen() const;
  bool minimized() const;
  bool focused() const;
  // Hides the cursor and keeps the mouse in the window, reporting its movement only (aiming),
  // or lets it go, back at the window's centre.
  void captureMouse(bool on);
  // Starts a Dear ImGui frame; events must have gone through handle() first. Without
  // `pointer` the interface sees no pointer at all (a script plays: nothing is hovered).
  void beginUi(bool pointer);
  // Draws the Dear ImGui frame over what is in the framebuffer.
  void endUi();
  // Hands one event to Dear ImGui; true when Dear ImGui wants the mouse (or keyboard) for it.
  bool handle(const SDL_Event& event);
  void swap();
  // Seconds between two refreshes of the window's display (1/60 when it does not say).
  double refreshInterval() const;
  // What the framebuffer holds now, as RGB rows from the top.
  std::vector<unsigned char> readPixels() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Point windowed_{0, 0};  // the window's size in points before it filled the display
};

}  // namespace sniper::window
