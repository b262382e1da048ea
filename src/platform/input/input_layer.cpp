/*
 * Turns pointer, wheel, pinch, key and text input into clicks, slider values, typing, aiming and
 * shots. A press decides by hit test whether a widget or the world holds the pointer, and the
 * later moves and the release act on that choice rather than testing afresh who owns it. Widgets
 * are remembered between events by path and looked up again each time, against a layout built
 * anew, so one that has gone or been hidden meanwhile is simply not acted on. Pointer movement
 * over the world also gathers until beforeStep hands it to the device and empties it.
 */
#include "platform/input/input_layer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/engine/registry.h"
#include "platform/engine/scene_loader.h"
#include "platform/kits/iron_sights.h"
#include "platform/kits/player_controller.h"
#include "platform/kits/weapon_shot.h"
#include "platform/media/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace sniper::input {

namespace {

using engine::Vec2;

constexpr float kDegreesPerUnit = 0.12f;  // of aim per design unit dragged, at a 60-degree view
constexpr float kMostPitch = 85;
constexpr float kAxisPerUnit = 0.05f;     // a design unit of movement on the device's axes
constexpr float kSliderStep = 0.1f;       // of the slider's range per wheel step
constexpr float kTapTravel = 12;          // design units a tap may wander and still fire
constexpr int kPrimary = 0;               // the device's primary pointer button

// Each key's row gives the name keyName returns; keyNamed accepts the same names and two aliases
// besides.
constexpr std::array<std::pair<Key, const char*>, 8> kKeyNames{{
    {Key::Back, "Escape"}, {Key::Backspace, "Backspace"}, {Key::Enter, "Enter"}, {Key::Space, "Space"},
    {Key::R, "R"}, {Key::N, "N"}, {Key::Z, "Z"}, {Key::F, "F"},
}};

bool sameName(std::string_view a, std::string_view b) {
  // The lengths are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

kits::PlayerController* player(engine::Runtime& rt) { return rt.findObjectOfType<kits::PlayerController>(); }

// The first live slider beside the player's scope image: the scope's zoom.
ui::Slider* zoomSlider(engine::Runtime& rt) {
  const auto* p = player(rt);
  const engine::GameObject* scope = p ? p->scopeImage() : nullptr;
  if (!scope || !scope->parent()) return nullptr;
  for (ui::Slider* s : scope->parent()->getComponentsInChildren<ui::Slider>())
    if (s->enabled() && s->interactable()) return s;
  return nullptr;
}

bool callsOp(const ui::Button& b, const std::string& call) {
  return std::any_of(b.onClick().begin(), b.onClick().end(), [&](const engine::Binding& x) { return x.call == call; });
}

// The panel a widget belongs to: its nearest enclosing panel in the layout, or null.
const ui::Widget* panelOf(const ui::Layout& layout, const ui::Widget& w) {
  // The walk starts at the parent, so a panel asked about itself gives the panel around it.
  // Ancestors that are no panel in the layout are passed over.
  for (const engine::GameObject* o = w.object->parent(); o; o = o->parent())
    if (const ui::Widget* p = layout.find(o->path()); p && p->kind == ui::WidgetKind::Panel) return p;
  return nullptr;
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  if (sameName(name, "Back")) return Key::Back;
  if (sameName(name, "Return")) return Key::Enter;
  for (const auto& [key, n] : kKeyNames)
    if (sameName(name, n)) return key;
  return std::nullopt;
}

const char* keyName(Key key) {
  for (const auto& [k, n] : kKeyNames)
    if (k == key) return n;
  // The table has a row for every Key, so only a value outside the enumeration gets here.
  return "Escape";
}

bool triggerCall(engine::Runtime& rt, const std::string& call) {
  // The first button making the call settles the result: if its click returns false, no operation
  // is tried after it.
  for (ui::Button* b : rt.findObjectsOfType<ui::Button>())
    if (callsOp(*b, call)) return b->click();
  for (const auto& root : rt.roots())
    for (engine::Component* c : root->getComponentsInChildren<engine::Component>()) {
      const engine::OpInfo* op = c->typeInfo() ? c->typeInfo()->op(call) : nullptr;
      // An operation that takes arguments is passed over, since the binding below is made with
      // empty nodes and has none to give.
      if (!op || !op->argTypes.empty() || !c->enabled()) continue;
      engine::LiveContext ctx(rt);
      op->bind(*c, YAML::Node(), ctx, YAML::Node()).invoke();
      return true;
    }
  return false;
}

InputLayer::InputLayer(engine::Runtime& rt, InputConfig config) : rt_(rt), config_(std::move(config)) {}

// The component at a path if its object is still there and active, else null. An empty path,
// meaning nothing pressed or focused, gives null without a search.
template <class T>
T* InputLayer::live(const std::string& path) const {
  engine::GameObject* o = path.empty() ? nullptr : rt_.findByPath(path);
  return o && o->activeInHierarchy() ? o->getComponent<T>() : nullptr;
}

void InputLayer::press(Vec2 at) {
  if (listener_) listener_->pressed(at);
  const ui::Layout now = layout();
  // The widget found belongs to this layout, so the layout has to outlive every use of it below.
  const ui::Widget* w = now.hit(at);
  last_ = at;
  // Any press ends typing; only one that lands on a live text field sets the focus again, further
  // down.
  focused_.clear();
  if (!w) {
    held_ = Held::World;
    travelled_ = 0;
    rt_.device().setPointerHeld(kPrimary, true);
    return;
  }
  held_ = Held::Widget;
  // A widget that is not live still takes the press, with an empty path: dragging and releasing
  // then do nothing, and the press neither aims nor fires.
  pressed_ = w->live ? w->object->path() : "";
  if (!w->live) return;
  if (w->kind == ui::WidgetKind::Slider) slide(*w, at);
  if (w->kind == ui::WidgetKind::Input) focused_ = pressed_;
}

void InputLayer::move(Vec2 at) {
  if (listener_) listener_->moved(at);
  follow(at);
}

void InputLayer::follow(Vec2 at) {
  const Vec2 delta = at - last_;
  last_ = at;
  if (held_ == Held::World) {
    // This sums the path covered, not the distance from the start: 7 units out and 7 back make 14,
    // past the limit of 12, so the release does not fire.
    travelled_ += glm::length(delta);
    moved_ += delta;
    aim(delta);
  } else if (held_ == Held::Widget && live<ui::Slider>(pressed_)) {
    const ui::Layout now = layout();
    if (const ui::Widget* w = now.find(pressed_)) slide(*w, at);
  }
}

void InputLayer::release(Vec2 at) {
  if (listener_) listener_->released(at);
  // The release may come at a new position, so the last stretch is followed while the press still
  // counts as held; it can still aim, move a slider or spoil a tap.
  follow(at);
  // The held state is cleared before the shot or click, so whatever that sets off finds no press
  // in progress.
  const Held was = std::exchange(held_, Held::None);
  const std::string path = std::exchange(pressed_, "");
  if (was == Held::World) {
    rt_.device().setPointerHeld(kPrimary, false);
    if (travelled_ < kTapTravel)
      if (auto* p = player(rt_)) p->fire();
    return;
  }
  if (was != Held::Widget || path.empty()) return;
  // A button clicks when the press ends over it, as a finger lifted on it.
  const ui::Layout now = layout();
  const ui::Widget* w = now.hit(at);
  // Both tests are needed: the button must still be active, and the topmost widget under the
  // pointer must be that same one, not something that has since appeared over it.
  if (auto* b = live<ui::Button>(path); b && w && w->object->path() == path) b->click();
}

// Movement already gathered still reaches the device at the next step, and a focused text field
// keeps its focus.
void InputLayer::cancel() {
  if (held_ == Held::None) return;
  if (listener_) listener_->cancelled();
  if (held_ == Held::World) rt_.device().setPointerHeld(kPrimary, false);
  held_ = Held::None;
  pressed_.clear();
}

std::optional<InputLayer::Found> InputLayer::firstUncovered(const std::function<bool(const ui::Widget&)>& wanted,
                                                            bool topmost) const {
  const ui::Layout now = layout();
  const auto& ws = now.widgets();
  // Uncovered means that a hit test at the widget's own centre returns that very widget. Comparing
  // addresses works because both come from the same layout.
  const auto picked = [&](const ui::Widget& w) { return w.live && wanted(w) && now.hit(w.rect.centre()) == &w; };
  // The object and centre are copied out because the layout ends with this function.
  const auto found = [](const ui::Widget& w) { return Found{w.object, w.rect.centre()}; };
  if (topmost) {
    const auto it = std::find_if(ws.rbegin(), ws.rend(), picked);
    return it == ws.rend() ? std::nullopt : std::optional(found(*it));
  }
  const auto it = std::find_if(ws.begin(), ws.end(), picked);
  return it == ws.end() ? std::nullopt : std::optional(found(*it));
}

bool InputLayer::tapFirst(const std::function<bool(const ui::Widget&)>& wanted, bool topmost) {
  const auto w = firstUncovered(wanted, topmost);
  if (!w) return false;
  press(w->centre);
  release(w->centre);
  // True says that a widget was tapped, not that its click had an effect.
  return true;
}

bool InputLayer::focusShownField() {
  // The remembered path may name a field that is no longer active; then another is looked for.
  if (live<ui::InputField>(focused_)) return true;
  return tapFirst([](const ui::Widget& w) { return w.kind == ui::WidgetKind::Input; }, true) && !focused_.empty();
}

bool InputLayer::pause() {
  return tapFirst([&](const ui::Widget& w) {
    const auto* b = w.kind == ui::WidgetKind::Button ? w.object->getComponent<ui::Button>() : nullptr;
    return b && callsOp(*b, config_.pauseCall);
  }, false);
}

void InputLayer::look(Vec2 delta) {
  if (listener_) listener_->looked(delta);
  moved_ += delta;
  aim(delta);
}

bool InputLayer::playInReach() const {
  const ui::Layout now = layout();
  return now.hit(now.screen() / 2.0f) == nullptr;
}

void InputLayer::aim(Vec2 delta) {
  const auto* p = player(rt_);
  kits::Weapon* weapon = p ? p->weapon() : nullptr;
  if (!weapon || delta == Vec2(0, 0)) return;
  engine::GameObject& camera = kits::aimingCamera(*weapon);
  const auto* lens = camera.getComponent<media::Camera>();
  // The rate shrinks with the field of view: a drag of 100 units turns the camera 12 degrees at a
  // 60-degree view, but 3 degrees at a 15-degree one.
  const float rate = kDegreesPerUnit * (lens ? lens->fieldOfView() / 60 : 1);
  // The pitch is measured as a signed turn from level before it is clamped; an angle given as 350
  // would otherwise be cut to 85.
  const engine::Vec3 euler = camera.transform().eulerAngles();
  // Dragging up looks up: the screen's y runs down, a positive pitch looks down.
  const float pitch = std::clamp(engine::deltaAngle(0, euler.x) + delta.y * rate, -kMostPitch, kMostPitch);
  // Yaw turns without limit, and roll is set to zero on each call.
  camera.transform().setRotation(engine::quatFromEuler({pitch, euler.y + delta.x * rate, 0}));
}

void InputLayer::slide(const ui::Widget& w, Vec2 at) {
  auto* slider = w.object->getComponent<ui::Slider>();
  // A slider without width would make the division below meaningless.
  if (!slider || w.rect.w <= 0) return;
  if (slider == zoomSlider(rt_))
    if (auto* sights = rt_.findObjectOfType<kits::IronSights>(); sights && !sights->zoomed()) sights->zoom(true);
  // A pointer past either end gives that end. With the slider at x 100, 200 wide and ranging from
  // 20 to 60, a pointer at 150 gives 0.25 and so the value 30.
  const float t = std::clamp((at.x - w.rect.x) / w.rect.w, 0.0f, 1.0f);
  slider->setValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

void InputLayer::wheel(int steps) {
  if (listener_) listener_->wheeled(steps);
  if (steps == 0) return;
  // Steps multiply, so equal steps up and down cancel out: three up give a factor of 1.331, three
  // down its inverse.
  zoomBy(std::pow(1 + kSliderStep, float(steps)));
}

void InputLayer::pinch(float factor) {
  if (listener_) listener_->pinched(factor);
  // The slider's value gets divided by the factor, so zero, negative and non-finite ones are
  // dropped, though the listener has heard them.
  if (std::isfinite(factor) && factor > 0) zoomBy(factor);
}

// Above 1 zooms in: the scope comes up, then the zoom slider's field of view narrows by the
// factor; below 1 it widens, and at its widest the scope goes down.
void InputLayer::zoomBy(float factor) {
  auto* sights = rt_.findObjectOfType<kits::IronSights>();
  if (!sights || factor == 1 || !playInReach()) return;
  ui::Slider* slider = zoomSlider(rt_);
  // The larger end counts as widest whichever way round the slider's limits are given.
  const float widest = slider ? std::max(slider->minValue(), slider->maxValue()) : 0;
  // The input that raises the scope leaves the slider alone; only the next one narrows the view.
  // Without a slider, any factor below 1 lowers the scope at once.
  if (factor > 1 && !sights->zoomed()) {
    sights->zoom(true);
  } else if (factor < 1 && sights->zoomed() && (!slider || slider->value() >= widest)) {
    sights->zoom(false);
  } else if (slider && sights->zoomed()) {
    // A value of 40 becomes 32 at a factor of 1.25, and 50 at 0.8.
    slider->setValue(slider->value() / factor);
  }
}

void InputLayer::key(Key key) {
  if (listener_) listener_->keyed(key);
  auto* field = live<ui::InputField>(focused_);
  switch (key) {
    case Key::Backspace:
      if (field) {
        field->backspace();
        break;
      }
      // With no field to edit, Backspace acts as Back.
      [[fallthrough]];
    case Key::Back:
      // While a field is focused, Back only ends the typing; it takes another Back to reach the
      // cancel button or the device.
      if (field) focused_.clear();
      else if (!pressCancelButton()) rt_.device().pressBackKey();
      break;
    case Key::Enter:
    case Key::Space:
      if (field && key == Key::Space) field->type(" ");
      else if (field) field->confirm(), focused_.clear();
      else pressDefaultButton();
      break;
    case Key::R:
      if (auto* p = player(rt_); p && p->weapon() && playInReach()) p->weapon()->startReload();  // from the spare rounds
      break;
    case Key::N:
      if (playInReach()) triggerCall(rt_, config_.nightVisionCall);
      break;
    case Key::Z:
      if (auto* sights = rt_.findObjectOfType<kits::IronSights>(); sights && playInReach()) sights->zoom(!sights->zoomed());
      break;
    case Key::F:
      if (!triggerCall(rt_, config_.speedUpCall)) rt_.log().info("no '" + config_.speedUpCall + "' to speed up here");
      break;
  }
}

void InputLayer::text(std::string_view utf8) {
  if (listener_) listener_->typed(utf8);
  if (auto* field = live<ui::InputField>(focused_)) field->type(utf8);
}

void InputLayer::pressDefaultButton() {
  const auto primary = firstUncovered([](const ui::Widget& w) {
    const auto* b = w.kind == ui::WidgetKind::Button ? w.object->getComponent<ui::Button>() : nullptr;
    return b && b->primary();
  }, true);
  if (primary) {
    primary->object->getComponent<ui::Button>()->click();  // the key was heard already: no tap
    return;
  }
  const ui::Layout now = layout();
  const auto& ws = now.widgets();
  // The topmost live button decides which panel is meant. With no panel around it, the null result
  // matches the other buttons outside panels.
  const auto top = std::find_if(ws.rbegin(), ws.rend(), [](const ui::Widget& w) { return w.kind == ui::WidgetKind::Button && w.live; });
  if (top == ws.rend()) return;
  const ui::Widget* panel = panelOf(now, *top);
  // Within that panel the search runs from the bottom of the drawing order, so the button drawn
  // first is pressed.
  for (const ui::Widget& w : ws)
    if (w.kind == ui::WidgetKind::Button && w.live && panelOf(now, w) == panel) {
      if (auto* b = w.object->getComponent<ui::Button>()) b->click();
      return;
    }
}

bool InputLayer::pressCancelButton() {
  const ui::Layout now = layout();
  const auto& ws = now.widgets();
  const auto top = std::find_if(ws.rbegin(), ws.rend(), [](const ui::Widget& w) { return w.kind == ui::WidgetKind::Button && w.live; });
  if (top == ws.rend()) return false;
  const ui::Widget* panel = panelOf(now, *top);
  // The search can start at the topmost live button, as no live one is drawn above it.
  for (auto it = top; it != ws.rend(); ++it) {
    auto* b = it->kind == ui::WidgetKind::Button && it->live ? it->object->getComponent<ui::Button>() : nullptr;
    // A click that returns false makes key() go on to the device's back key.
    if (b && b->cancel() && panelOf(now, *it) == panel) return b->click();
  }
  return false;
}

void InputLayer::beforeStep() {
  // Both axes are written at each call, so they return to zero after a step without movement. A
  // drag of 40 right and 10 down gives 2 and -0.5.
  rt_.device().setAxis("Mouse X", moved_.x * kAxisPerUnit);
  rt_.device().setAxis("Mouse Y", -moved_.y * kAxisPerUnit);  // the axis runs up, the screen down
  moved_ = {0, 0};
}

}  // namespace sniper::input
