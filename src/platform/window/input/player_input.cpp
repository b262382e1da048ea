/*
 * Turns SDL events into actions on the running scene: turning the aiming camera, firing, zooming,
 * reloading and setting off calls by name. handle() acts on an event at once, but the mouse's
 * movement also adds up in moveX_ and moveY_ until beforeStep() puts it on the device's axes and
 * clears it. The player, gun, sights and slider are looked up anew for each action, so no pointer
 * to them is kept across a scene change.
 */
#include "platform/window/input/player_input.h"

#include <algorithm>

#include "platform/engine/registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace sniper::window {

namespace {

constexpr float kDegreesPerPixel = 0.15f;  // at a 60-degree field of view; finer when zoomed
// Degrees up or down; short of 90, where the camera would look straight up or down and yaw would
// act as roll.
constexpr float kMostPitch = 85;
constexpr float kAxisPerPixel = 0.05f;     // a pixel of movement on the device's axes
constexpr float kSliderStep = 0.1f;        // of the slider's range per wheel step
constexpr int kLookButton = SDL_BUTTON_RIGHT;

// Null without a player; callers must check the result before using it.
kits::Weapon* heldWeapon(engine::Runtime& rt) {
  const auto* player = rt.findObjectOfType<kits::PlayerController>();
  return player ? player->weapon() : nullptr;
}

// The first active, interactable slider beside the player's scope image.
ui::Slider* zoomSlider(engine::Runtime& rt) {
  const auto* player = rt.findObjectOfType<kits::PlayerController>();
  const engine::GameObject* scope = player ? player->scopeImage() : nullptr;
  // The slider is sought under the image's parent, so a scope image without one has no slider.
  if (!scope || !scope->parent()) return nullptr;
  for (ui::Slider* s : scope->parent()->getComponentsInChildren<ui::Slider>())
    if (s->enabled() && s->interactable()) return s;
  return nullptr;
}

// The device's pointer buttons: 0 primary (left), 1 secondary (right), 2 middle.
int pointerIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;  // the device ignores it
  }
}

bool callsOp(const ui::Button& b, const std::string& call) {
  return std::any_of(b.onClick().begin(), b.onClick().end(), [&](const engine::Binding& x) { return x.call == call; });
}

}  // namespace

bool triggerCall(engine::Runtime& rt, const std::string& call) {
  // The first button bound to the call settles the matter: if its click() returns false, so does
  // this, and the operations below are not tried.
  for (ui::Button* b : rt.findObjectsOfType<ui::Button>())
    if (callsOp(*b, call)) return b->click();
  for (const auto& root : rt.roots())
    for (engine::Component* c : root->getComponentsInChildren<engine::Component>()) {
      const engine::OpInfo* op = c->typeInfo() ? c->typeInfo()->op(call) : nullptr;
      // Operations that take arguments are passed over, as there are no values to give them here.
      if (!op || !op->argTypes.empty() || !c->enabled()) continue;
      engine::LiveContext ctx(rt);
      op->bind(*c, YAML::Node(), ctx, YAML::Node()).invoke();
      return true;
    }
  return false;
}

void PlayerInput::handle(engine::Runtime& rt, const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON(kLookButton)) look(rt, float(event.motion.xrel), float(event.motion.yrel));
      // Adds up whether or not a button is held; only the look above depends on the right one.
      moveX_ += float(event.motion.xrel);
      moveY_ -= float(event.motion.yrel);  // the axis runs up, the screen down
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      rt.device().setPointerHeld(pointerIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) fire(rt);
      break;
    case SDL_MOUSEWHEEL:
      wheel(rt, event.wheel.y);
      break;
    case SDL_KEYDOWN:
      // Repeats of a held key are dropped, or holding Z would flip the zoom in and out.
      if (!event.key.repeat) key(rt, event.key.keysym.sym);
      break;
    default:
      break;
  }
}

void PlayerInput::beforeStep(engine::Runtime& rt) {
  // Set even when nothing moved, so that the axes return to 0. A movement of 20 pixels to the
  // right makes "Mouse X" 1.
  rt.device().setAxis("Mouse X", moveX_ * kAxisPerPixel);
  rt.device().setAxis("Mouse Y", moveY_ * kAxisPerPixel);
  moveX_ = moveY_ = 0;
}

void PlayerInput::look(engine::Runtime& rt, float dx, float dy) {
  const kits::Weapon* weapon = heldWeapon(rt);
  if (!weapon) return;
  engine::GameObject& camera = kits::aimingCamera(*weapon);
  const auto* lens = camera.getComponent<media::Camera>();
  // Scales the turn with the field of view: 10 pixels turn 1.5 degrees at 60 degrees, but 0.375 at
  // 15, so aiming stays fine when zoomed.
  const float rate = kDegreesPerPixel * (lens ? lens->fieldOfView() / 60 : 1);
  const engine::Vec3 euler = camera.transform().eulerAngles();
  // The clamp needs a signed pitch: a camera 10 degrees off level may read 350, which clamped as
  // it stands would jump to 85. Roll is set to 0 below, so turns never tilt the view.
  const float pitch = std::clamp(engine::deltaAngle(0, euler.x) + dy * rate, -kMostPitch, kMostPitch);
  camera.transform().setRotation(engine::quatFromEuler({pitch, euler.y + dx * rate, 0}));
}

void PlayerInput::fire(engine::Runtime& rt) {
  const auto* player = rt.findObjectOfType<kits::PlayerController>();
  kits::Weapon* weapon = player ? player->weapon() : nullptr;
  // Needs the player's own state besides the gun, so heldWeapon() is not enough here.
  if (!weapon || player->dead() || player->bulletInAction() || rt.time().timeScale() <= 0) return;
  kits::shoot(*weapon);
}

void PlayerInput::wheel(engine::Runtime& rt, int steps) {
  auto* sights = rt.findObjectOfType<kits::IronSights>();
  if (!sights || steps == 0) return;
  ui::Slider* slider = zoomSlider(rt);
  const float range = slider ? slider->maxValue() - slider->minValue() : 0;
  // The first event up only zooms in, whatever its step count; later ones move the slider. With a
  // slider from 10 to 60 a step is 5: from 60, one up gives 55, one down gives 60 again, and the
  // next one down leaves the zoom. Without a slider, any step down leaves it at once.
  if (steps > 0 && !sights->zoomed()) {
    sights->zoom(true);
  } else if (steps < 0 && sights->zoomed() && (!slider || slider->value() >= std::max(slider->minValue(), slider->maxValue()))) {
    sights->zoom(false);
  } else if (slider && sights->zoomed()) {
    // The slider holds the zoomed field of view: a narrower one is a closer look.
    slider->setValue(slider->value() - float(steps) * kSliderStep * range);
  }
}

void PlayerInput::key(engine::Runtime& rt, SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      rt.device().pressBackKey();
      break;
    case SDLK_z:
      if (auto* sights = rt.findObjectOfType<kits::IronSights>()) sights->zoom(!sights->zoomed());
      break;
    case SDLK_n:
      triggerCall(rt, config_.nightVisionCall);
      break;
    case SDLK_f:
      if (!triggerCall(rt, config_.speedUpCall)) rt.log().info("no '" + config_.speedUpCall + "' to speed up in this scene");
      break;
    case SDLK_r:
      if (kits::Weapon* weapon = heldWeapon(rt)) weapon->reload();
      break;
    default:
      break;
  }
}

}  // namespace sniper::window
