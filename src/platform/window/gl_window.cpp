/*
 * Opens the SDL window with its OpenGL context, ties Dear ImGui to both and wraps the calls a
 * frame loop needs. The constructor brings things up in a fixed order (SDL video, window, context,
 * Dear ImGui, its two backends) and the destructor takes them down in reverse. A frame hands its
 * events to handle(), builds the interface between beginUi() and endUi(), and ends with swap().
 * Sizes come in two units: the drawable's pixels for drawing and reading back, the window's points
 * for resizing and for the mouse.
 */
#include "platform/window/gl_window.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace sniper::window {

namespace {

bool set(const char* variable) {
  // A variable set to an empty string counts as unset, like a missing one.
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// SDL falls back on drivers that show nothing ("offscreen", "dummy") when there is no display;
// those count as none, unless asked for by name in SDL_VIDEODRIVER.
bool unseen(const char* driver) {
  if (set("SDL_VIDEODRIVER")) return false;
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

}  // namespace

GlWindow::GlWindow(const WindowConfig& config) {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
    throw WindowError("no display to open a window on (set DISPLAY, or run under xvfb-run)");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("no display to open a window on (") + SDL_GetError() + ")");
  // SDL_Init can succeed on a driver that shows nothing, so the driver it chose is checked too.
  // The destructor does not run when a constructor throws, so SDL is shut down here by hand.
  if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || unseen(driver)) {
    SDL_Quit();
    throw WindowError("no display to open a window on (set DISPLAY, or run under xvfb-run)");
  }
  // These must be set before the window and the context are created, which is when SDL reads them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  // A window that starts in fullscreen needs this size to go back to: setFullscreen(true) returns
  // early there and records none.
  windowed_ = {config.width, config.height};
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Copied before the clean-up, whose own SDL calls could replace the message.
    const std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw WindowError("no OpenGL 3.3 window (" + why + ")");
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout comes from the scene, never from a file
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

GlWindow::~GlWindow() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int GlWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

WindowSize GlWindow::size() const {
  WindowSize s;
  SDL_GL_GetDrawableSize(window_, &s.pixelWidth, &s.pixelHeight);
  SDL_GetWindowSize(window_, &s.pointWidth, &s.pointHeight);
  return s;
}

void GlWindow::setFullscreen(bool on) {
  if (on == fullscreen()) return;
  if (on) SDL_GetWindowSize(window_, &windowed_.x, &windowed_.y);
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Without a window manager nothing gives the window its size back.
  if (!on) SDL_SetWindowSize(window_, windowed_.x, windowed_.y);
}

// The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so either kind of fullscreen
// gives true.
bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool GlWindow::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

bool GlWindow::focused() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

void GlWindow::captureMouse(bool on) {
  // Asking for the state already in force does nothing; otherwise each repeated release would
  // throw the cursor back to the centre.
  if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == on) return;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  if (on) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_WarpMouseInWindow(window_, w / 2, h / 2);
}

void GlWindow::beginUi(bool pointer) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Overwrites the mouse state after the SDL backend has run and before ImGui::NewFrame() starts
  // the frame; -FLT_MAX is Dear ImGui's mark for no mouse.
  if (!pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
  }
  ImGui::NewFrame();
}

void GlWindow::endUi() {
  ImGui::Render();
  glViewport(0, 0, width(), height());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool GlWindow::handle(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                     event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
  // Dear ImGui works these flags out in NewFrame(), so the answer rests on the interface as last
  // built. Events that are not the mouse's, window events included, get the keyboard's flag.
  return mouse ? io.WantCaptureMouse : io.WantCaptureKeyboard;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

double GlWindow::refreshInterval() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a rate of 0 when it is unknown, which must not reach the division. A 144 Hz display
  // gives about 0.0069.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

std::vector<unsigned char> GlWindow::readPixels() const {
  const int w = width(), h = height();
  const size_t row = static_cast<size_t>(w) * 3;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(h));
  // The buffer has no padding between rows. With OpenGL's default alignment of 4, a width of 5
  // would make rows of 16 bytes instead of 15 and write past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame just drawn is in the back buffer until swap(), after which its content is undefined,
  // so read before swapping.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  // OpenGL gives the bottom row first: with h = 720, row 0 of the result comes from row 719.
  for (int y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(row) * (h - 1 - y), row,
                topDown.begin() + static_cast<ptrdiff_t>(row) * y);
  return topDown;
}

}  // namespace sniper::window
