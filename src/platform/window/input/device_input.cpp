#include "platform/window/input/device_input.h"

#include <optional>

#include "platform/ui/layout.h"

namespace sniper::window {

namespace {

constexpr float kPinchPerDistance = 4;  // SDL's pinch distance is a share of the screen's diagonal
constexpr float kClickTravel = 12;      // design units a right click may wander and still be a click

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

// While a text field is shown, letters and the space bar come as text, not as keys: the field
// takes the focus if nothing has it.
bool DeviceInput::typing(input::Key key) {
  return key != input::Key::Back && key != input::Key::Backspace && key != input::Key::Enter && layer_.focusShownField();
}

void DeviceInput::handle(const SDL_Event& event, const WindowSize& size) {
  const float scale = ui::Layout::scaleOf(size.pixelWidth, size.pixelHeight);
  const engine::Vec2 screen = ui::Layout::screenOf(size.pixelWidth, size.pixelHeight);
  layer_.setScreen(screen);
  // Mouse coordinates are in points; the layout is in pixels over the scale.
  const engine::Vec2 perPoint(float(size.pixelWidth) / float(std::max(1, size.pointWidth)) / scale,
                              float(size.pixelHeight) / float(std::max(1, size.pointHeight)) / scale);
  const auto at = [&](int x, int y) { return engine::Vec2(float(x), float(y)) * perPoint; };
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      const engine::Vec2 delta = engine::Vec2(float(event.motion.xrel), float(event.motion.yrel)) * perPoint;
      if (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT)) rightTravel_ += glm::length(delta);
      if (captured_) layer_.look(delta * sensitivity_);
      else if (event.motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) layer_.move(at(event.motion.x, event.motion.y));
      else if (event.motion.state & SDL_BUTTON(SDL_BUTTON_RIGHT)) layer_.look(delta);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) mouseButton(event.button, at(event.button.x, event.button.y), screen / 2.0f);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger, {event.tfinger.x * screen.x, event.tfinger.y * screen.y});
      break;
    case SDL_MULTIGESTURE:
      if (event.mgesture.numFingers == 2 && event.mgesture.dDist != 0)
        layer_.pinch(1 + event.mgesture.dDist * kPinchPerDistance);
      break;
    case SDL_MOUSEWHEEL:
      layer_.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      break;
    case SDL_KEYDOWN: {
      const auto key = keyOf(event.key.keysym.sym);
      if (!key || event.key.repeat || typing(*key)) break;
      // Enter in a field confirms it and goes on, as a second Enter: the panel's button (Save).
      const bool confirming = *key == input::Key::Enter && !layer_.focusedPath().empty();
      layer_.key(*key);
      if (confirming) layer_.key(*key);
      break;
    }
    case SDL_TEXTINPUT:
      layer_.focusShownField();
      layer_.text(event.text.text);
      break;
    default:
      break;
  }
}

void DeviceInput::mouseButton(const SDL_MouseButtonEvent& e, engine::Vec2 at, engine::Vec2 centre) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (e.button == SDL_BUTTON_RIGHT) {
    if (down) rightTravel_ = 0;
    else if (rightTravel_ < kClickTravel) layer_.key(input::Key::Z);
    return;
  }
  if (e.button != SDL_BUTTON_LEFT) return;
  if (captured_) {
    // Fires as the button goes down, where the cross hair is: a tap there.
    if (down) layer_.press(centre), layer_.release(centre);
  } else if (down) {
    layer_.press(at);
  } else {
    layer_.release(at);
  }
}

void DeviceInput::finger(const SDL_TouchFingerEvent& e, engine::Vec2 at) {
  if (e.type == SDL_FINGERDOWN) {
    if (!fingerDown_) {
      fingerDown_ = true;
      finger_ = e.fingerId;
      layer_.press(at);
    } else {
      layer_.cancel();
    }
    return;
  }
  if (!fingerDown_ || e.fingerId != finger_) return;
  if (e.type == SDL_FINGERMOTION) {
    layer_.move(at);
  } else {
    fingerDown_ = false;
    layer_.release(at);
  }
}

}  // namespace sniper::window
