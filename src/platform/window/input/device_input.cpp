#include "platform/window/input/device_input.h"

#include <optional>

#include "platform/ui/layout.h"

namespace sniper::window {

namespace {

constexpr float kPinchPerDistance = 4;  // SDL's pinch distance is a share of the screen's diagonal

std::optional<input::Key> keyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return input::Key::Back;
    case SDLK_BACKSPACE: return input::Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return input::Key::Enter;
    case SDLK_SPACE: return input::Key::Space;
    case SDLK_r: return input::Key::R;
    case SDLK_n: return input::Key::N;
    case SDLK_z: return input::Key::Z;
    case SDLK_f: return input::Key::F;
    default: return std::nullopt;
  }
}

}  // namespace

// While a field is focused, letters and the space bar come as text, not as keys.
bool DeviceInput::typing(input::Key key) const {
  return !layer_.focusedPath().empty() && key != input::Key::Back && key != input::Key::Backspace && key != input::Key::Enter;
}

void DeviceInput::handle(const SDL_Event& event, int width, int height) {
  const float scale = ui::Layout::scaleOf(width, height);
  layer_.setScreen(ui::Layout::screenOf(width, height));
  const auto at = [&](int x, int y) { return engine::Vec2(float(x) / scale, float(y) / scale); };
  const auto finger = [&](float x, float y) { return engine::Vec2(x * float(width) / scale, y * float(height) / scale); };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (event.motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) layer_.move(at(event.motion.x, event.motion.y));
      else if (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT))
        layer_.look({float(event.motion.xrel) / scale, float(event.motion.yrel) / scale});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) layer_.press(at(event.button.x, event.button.y));
      else layer_.release(at(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      if (SDL_GetNumTouchFingers(event.tfinger.touchId) <= 1) layer_.press(finger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (SDL_GetNumTouchFingers(event.tfinger.touchId) <= 1) layer_.move(finger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      layer_.release(finger(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_MULTIGESTURE:
      if (event.mgesture.numFingers == 2 && event.mgesture.dDist != 0)
        layer_.pinch(1 + event.mgesture.dDist * kPinchPerDistance);
      break;
    case SDL_MOUSEWHEEL:
      layer_.wheel(event.wheel.y);
      break;
    case SDL_KEYDOWN:
      if (const auto key = keyOf(event.key.keysym.sym); key && !event.key.repeat && !typing(*key)) layer_.key(*key);
      break;
    case SDL_TEXTINPUT:
      layer_.text(event.text.text);
      break;
    default:
      break;
  }
}

}  // namespace sniper::window
