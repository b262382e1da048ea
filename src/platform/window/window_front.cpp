#include "platform/window/window_front.h"

#include <chrono>
#include <ctime>
#include <cmath>

#include <imgui.h>

#include "platform/kits/player_controller.h"
#include "platform/ui/layout.h"
#include "platform/window/input/device_input.h"
#include "platform/window/screenshot/png_file.h"
#include "platform/window/screenshot/screen_json.h"
#include "platform/window/world/scene_view.h"

namespace sniper::window {

namespace {

constexpr int kMostStepsPerFrame = 4;  // past this a slow machine slows the game down instead
constexpr double kCaretBlink = 0.5;    // seconds on, then off

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

namespace {

// The player, while holding a gun in play: alive, no bullet camera flying, time running.
const kits::PlayerController* playerInPlay(engine::Runtime& rt) {
  const auto* player = rt.findObjectOfType<kits::PlayerController>();
  if (!player || !player->weapon() || player->dead() || player->bulletInAction() || rt.time().timeScale() <= 0) return nullptr;
  return player;
}

bool scopeUp(const kits::PlayerController& player) {
  const engine::GameObject* scope = player.scopeImage();
  return scope && scope->activeInHierarchy();
}

}  // namespace

bool aimingInPlay(engine::Runtime& rt) {
  const auto* player = playerInPlay(rt);
  return player && !scopeUp(*player);
}

bool aimingInScope(engine::Runtime& rt) {
  const auto* player = playerInPlay(rt);
  return player && scopeUp(*player);
}

WindowFront::WindowFront(const FrontConfig& config)
    : config_(config), window_(config.window), gatherer_(config.nightShader), world_(), painter_(config.theme) {}

engine::Vec2 WindowFront::screen() const { return ui::Layout::screenOf(window_.width(), window_.height()); }

void WindowFront::render(engine::Runtime& rt, const input::InputLayer* layer) {
  const int w = window_.width(), h = window_.height();
  view_ = gatherer_.gather(rt);
  world_.draw(view_, w, h);
  for (const std::string& problem : world_.takeProblems()) rt.log().warning(problem);
  sound_.update(rt);
  window_.beginUi(false);
  InterfaceState state;
  if (layer) {
    state.pressed = layer->pressedPath();
    state.focused = layer->focusedPath();
    state.caret = std::fmod(SDL_GetTicks() / 1000.0, 2 * kCaretBlink) < kCaretBlink;
  }
  const float scale = ui::Layout::scaleOf(w, h);
  const ui::Layout layout(rt, screen());
  // Not over a pop-up: only where a press would reach the world.
  centreOnWorld_ = !layout.hit(screen() / 2.0f);
  state.crossHair = centreOnWorld_ && aimingInPlay(rt);
  state.scopeDot = centreOnWorld_ && aimingInScope(rt);
  painter_.draw(layout, scale, state);
  if (!notice_.empty()) painter_.drawNotice(notice_, screen(), scale);
  window_.endUi();
}

bool WindowFront::pollEvents(DeviceInput* device) {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    window_.handle(event);
    if (device && !windowEvent(event, *device)) device->handle(event, window_.size());
  }
  return open;
}

bool WindowFront::windowEvent(const SDL_Event& event, DeviceInput& device) {
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      (event.key.keysym.sym == SDLK_F11 ||
       ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT)))) {
    window_.setFullscreen(!window_.fullscreen());
    return true;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
    pictureAsked_ = true;
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
    window_.captureMouse(false);
    device.setCaptured(false);
    device.layer().pause();
  }
  return true;
}

void WindowFront::savePicture(engine::Runtime& rt) {
  pictureAsked_ = false;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[40];
  std::strftime(name, sizeof name, "sniper-%Y%m%d-%H%M%S.png", &local);
  const std::filesystem::path file = config_.screenshotDir / name;
  try {
    writePng(file, {window_.width(), window_.height(), window_.readPixels()});
    rt.log().info("the picture is in " + file.string());
  } catch (const std::exception& e) {
    rt.log().warning(e.what());
  }
}

void WindowFront::captureWhileAiming(engine::Runtime& rt, DeviceInput& device) {
  if (device.layer().holding()) return;
  const bool aim = centreOnWorld_ && window_.focused() && aimingInScope(rt);
  window_.captureMouse(aim);
  device.setCaptured(aim);
}

void WindowFront::show(engine::Runtime& rt) {
  pollEvents(nullptr);
  render(rt, nullptr);
  window_.swap();
}

std::vector<DrawnObject> WindowFront::drawnObjects() const {
  std::vector<DrawnObject> out;
  for (const ViewedObject& o : view_.objects) {
    glm::vec4 r;
    if (screenRect(view_, o.min, o.max, window_.width(), window_.height(), r))
      out.push_back({o.path, o.model, o.colour, ui::Box{r.x, r.y, r.z, r.w}});
  }
  return out;
}

void WindowFront::saveScreenshot(engine::Runtime& rt, const std::filesystem::path& file) {
  pollEvents(nullptr);
  render(rt, nullptr);
  std::filesystem::path picture = file, data = file;
  writePng(picture.replace_extension(".png"), {window_.width(), window_.height(), window_.readPixels()});
  ScreenRecord record{.scene = rt.sceneName(), .width = window_.width(), .height = window_.height(),
                      .widgets = ui::Layout(rt, screen()).widgets(), .objects = drawnObjects()};
  writeScreenJson(data.replace_extension(".json"), record);
  window_.swap();
}

void WindowFront::play(engine::Runtime& rt, input::InputListener* listener,
                       const std::function<void(engine::Runtime&)>& beforeFrame) {
  input::InputLayer layer(rt, config_.input);
  layer.setListener(listener);
  layer.setScreen(screen());
  DeviceInput device(layer, config_.mouseSensitivity);
  const double frameTime = rt.time().frameTime();
  auto last = std::chrono::steady_clock::now();
  double owed = 0;
  while (pollEvents(&device) && !rt.device().quitRequested()) {
    if (window_.minimized()) {  // nothing to see: wait for the window to come back
      SDL_WaitEventTimeout(nullptr, 100);
      last = std::chrono::steady_clock::now();
      continue;
    }
    if (beforeFrame) beforeFrame(rt);
    const auto now = std::chrono::steady_clock::now();
    owed += std::chrono::duration<double>(now - last).count();
    last = now;
    for (int steps = 0; owed >= frameTime && steps < kMostStepsPerFrame; ++steps) {
      layer.beforeStep();
      rt.step();
      owed -= frameTime;
    }
    if (owed > frameTime) owed = 0;  // behind by more than a few frames: let it go
    render(rt, &layer);
    if (pictureAsked_) savePicture(rt);
    window_.swap();
    captureWhileAiming(rt, device);
    // Where the swap does not wait for the display (no vertical sync), wait here instead.
    const double spare = window_.refreshInterval() - secondsSince(now);
    if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
  }
}

WindowFront::BenchTimes WindowFront::bench(engine::Runtime& rt, int frames) {
  BenchTimes times;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    pollEvents(nullptr);
    rt.step();
    const auto drawn = std::chrono::steady_clock::now();
    render(rt, nullptr);
    window_.swap();
    glFinish();
    times.drawing += secondsSince(drawn);
  }
  times.frames = secondsSince(start);
  return times;
}

}  // namespace sniper::window
