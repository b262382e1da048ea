#include "platform/window/window_front.h"

#include <chrono>

#include "platform/window/screenshot/png_file.h"
#include "platform/window/world/scene_view.h"

namespace sniper::window {

namespace {

constexpr int kMostStepsPerFrame = 4;  // past this a slow machine slows the game down instead
constexpr int kSettleFrames = 3;       // Dear ImGui sizes a new window over its first frames

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

WindowFront::WindowFront(const FrontConfig& config)
    : config_(config), window_(config.window), world_(), input_(config.input) {}

void WindowFront::render(engine::Runtime& rt, bool interactive) {
  const int w = window_.width(), h = window_.height();
  world_.draw(gatherView(rt, config_.nightShader), w, h);
  window_.beginUi(interactive);
  buttons_ = drawInterface(rt, w, h, interactive);
  window_.endUi();
}

bool WindowFront::pollEvents(engine::Runtime& rt, bool interactive) {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    const bool taken = window_.handle(event);
    if (interactive && !taken) input_.handle(rt, event);
  }
  return open;
}

void WindowFront::show(engine::Runtime& rt) {
  pollEvents(rt, false);
  render(rt, false);
  window_.swap();
}

void WindowFront::saveScreenshot(engine::Runtime& rt, const std::filesystem::path& file) {
  for (int i = 0; i < kSettleFrames; ++i) {
    pollEvents(rt, false);
    render(rt, false);
    if (i + 1 < kSettleFrames) window_.swap();
  }
  writePng(file, {window_.width(), window_.height(), window_.readPixels()});
  window_.swap();
}

void WindowFront::play(engine::Runtime& rt) {
  const double frameTime = rt.time().frameTime();
  auto last = std::chrono::steady_clock::now();
  double owed = 0;
  while (pollEvents(rt, true) && !rt.device().quitRequested()) {
    const auto now = std::chrono::steady_clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    for (int steps = 0; owed >= frameTime && steps < kMostStepsPerFrame; ++steps) {
      input_.beforeStep(rt);
      rt.step();
      owed -= frameTime;
    }
    if (owed > frameTime) owed = 0;  // behind by more than a few frames: let it go
    render(rt, true);  // clicks on the interface reach the game here, between steps
    window_.swap();
    // Where the swap does not wait for the display (no vertical sync), wait here instead.
    const double spare = window_.refreshInterval() - secondsSince(now);
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
  }
}

double WindowFront::bench(engine::Runtime& rt, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    pollEvents(rt, false);
    rt.step();
    render(rt, false);
    window_.swap();
  }
  glFinish();
  return secondsSince(start);
}

}  // namespace sniper::window
