/*
 * Flattens the runtime's tree of active objects into a list of widgets in drawing order, each with
 * a rect in design units. The constructor starts at the roots; layOut places an object, has add
 * describe it, then goes down to the children with the rect, the panel count and the nearest
 * panel. The order of the walk matters, because pop-ups and panel counts are worked out from the
 * widgets already in the list. widgets_ and owners_ grow together and share indices, and panels_
 * holds indices into both.
 */
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sniper::ui {

namespace {

using engine::GameObject;
using engine::Vec2;

bool inWorld(const GameObject& o) {
  return o.getComponent<physics::Collider>() || o.getComponent<media::Renderer>() || o.getComponent<media::Camera>();
}

bool hasControl(const GameObject& o) {
  return o.getComponent<Button>() || o.getComponent<Text>() || o.getComponent<Image>() || o.getComponent<Slider>() ||
         o.getComponent<InputField>();
}

// Where along a side the anchor sits: 0 the start, 0.5 the middle, 1 the end.
Vec2 anchorPoint(Anchor a) {
  switch (a) {
    case Anchor::TopLeft: return {0, 0};
    case Anchor::Top: return {0.5f, 0};
    case Anchor::TopRight: return {1, 0};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::BottomLeft: return {0, 1};
    case Anchor::Bottom: return {0.5f, 1};
    case Anchor::BottomRight: return {1, 1};
    case Anchor::Center:
    case Anchor::Stretch: break;
  }
  return {0.5f, 0.5f};
}

Box place(const Rect& r, const Box& parent) {
  const Vec2 at = r.position();
  // Stretched, the position is a margin on both sides and the size is ignored: (20, 10) in a 1280
  // x 720 parent gives a 1240 x 700 box at (20, 10).
  if (r.anchor() == Anchor::Stretch)
    return {parent.x + at.x, parent.y + at.y, std::max(0.0f, parent.w - 2 * at.x), std::max(0.0f, parent.h - 2 * at.y)};
  const Vec2 a = anchorPoint(r.anchor());
  const Vec2 size = glm::max(r.size(), Vec2(0, 0));
  // The same fraction picks the point on the parent and on the box, so the box's own corner or
  // middle meets the anchor. BottomRight, size 200 x 50, position (-10, -10) in 1280 x 720 lands
  // at (1070, 660).
  return {parent.x + a.x * parent.w + at.x - a.x * size.x, parent.y + a.y * parent.h + at.y - a.y * size.y, size.x, size.y};
}

Box inside(Box b, Vec2 screen) {
  // The size is cut first, so the upper bounds given to std::clamp below cannot fall under 0,
  // which it requires.
  b.w = std::min(b.w, screen.x);
  b.h = std::min(b.h, screen.y);
  b.x = std::clamp(b.x, 0.0f, screen.x - b.w);
  b.y = std::clamp(b.y, 0.0f, screen.y - b.h);
  return b;
}

// A button's caption: its own text, else the first child that is nothing but a text.
const Text* captionOf(const GameObject& o, const GameObject** child) {
  if (const auto* t = o.getComponent<Text>()) return t;
  for (const auto& c : o.children()) {
    const auto* t = c->getComponent<Text>();
    // A child with a Rect has a place of its own and stays a separate widget.
    if (t && c->activeSelf() && !c->getComponent<Rect>() && !c->getComponent<Button>() && !c->getComponent<InputField>()) {
      *child = c;
      return t;
    }
  }
  return nullptr;
}

std::string spriteName(const std::shared_ptr<media::Sprite>& s) { return s ? s->name() : std::string(); }

}  // namespace

const char* kindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Button: return "button";
    case WidgetKind::Text: return "text";
    case WidgetKind::Image: return "image";
    case WidgetKind::Slider: return "slider";
    case WidgetKind::Input: return "input";
    case WidgetKind::Panel: return "panel";
  }
  return "text";
}

float Layout::scaleOf(int pixelWidth, int pixelHeight) {
  // The smaller ratio lets the whole design fit: 1920 x 1200 gives 1.5, hence a 1280 x 800 screen.
  // The floor keeps screenOf from dividing by zero.
  return std::max(1e-3f, std::min(float(pixelWidth) / kDesignWidth, float(pixelHeight) / kDesignHeight));
}

Vec2 Layout::screenOf(int pixelWidth, int pixelHeight) {
  const float s = scaleOf(pixelWidth, pixelHeight);
  return {float(pixelWidth) / s, float(pixelHeight) / s};
}

Layout::Layout(engine::Runtime& rt, Vec2 screen) : screen_(screen) {
  const Box whole{0, 0, screen.x, screen.y};
  for (const auto& root : rt.roots())
    if (root->activeSelf()) layOut(*root, whole, 0, kNoPanel);
}

void Layout::layOut(GameObject& o, const Box& parent, int panels, std::size_t owner) {
  // Returning here drops the whole subtree, so a label under an object with a collider is not laid
  // out either.
  if (!o.activeSelf() || inWorld(o)) return;
  const auto* r = o.getComponent<Rect>();
  const Box rect = r ? inside(place(*r, parent), screen_) : parent;
  const GameObject* caption = nullptr;
  if (hasControl(o) || r) {
    add(o, rect, panels, owner);
    if (widgets_.back().kind == WidgetKind::Panel) {
      // Read back from the stored widget, since add may have raised its count above the one passed
      // in.
      panels = widgets_.back().panels + 1;
      owner = widgets_.size() - 1;
    }
    if (o.getComponent<Button>() && !o.getComponent<Text>()) {
      if (const Text* t = captionOf(o, &caption); t && t->enabled()) {
        widgets_.back().text = t->text();
        widgets_.back().fontSize = t->fontSize();
        widgets_.back().align = t->alignment();
      }
    }
  }
  // The caption child is skipped even when its Text is disabled, and whatever is under it is
  // skipped too.
  for (const auto& child : o.children())
    if (child != caption) layOut(*child, rect, panels, owner);
}

void Layout::add(GameObject& o, const Box& rect, int panels, std::size_t owner) {
  Widget w;
  w.object = &o;
  w.rect = rect;
  w.panels = panels;
  const auto* text = o.getComponent<Text>();
  if (text && text->enabled()) {
    w.text = text->text();
    w.fontSize = text->fontSize();
    w.align = text->alignment();
  }
  const auto* image = o.getComponent<Image>();
  const auto show = [&w](const std::shared_ptr<media::Sprite>& sprite, bool fills) {
    w.icon = spriteName(sprite);
    w.picture = sprite ? sprite->texture() : nullptr;
    w.pictureFills = fills;
  };
  if (image && image->enabled()) {
    show(image->sprite(), true);
    w.fill = image->fillAmount();
  }
  // The order of these tests decides the kind when an object carries several controls: a button
  // with an Image and a Text is a Button.
  if (const auto* b = o.getComponent<Button>()) {
    w.kind = WidgetKind::Button;
    // Runs after the image's sprite was set, so a button's own sprite replaces it; without one the
    // image stays as the filling picture.
    if (b->sprite()) show(b->sprite(), false);
    w.live = b->interactable() && b->enabled();
    w.selected = b->selected();
  } else if (const auto* s = o.getComponent<Slider>()) {
    w.kind = WidgetKind::Slider;
    // A range of zero width would divide by zero, so it shows as 0. From 0 to 10, a value of 2.5
    // gives 0.25.
    const float span = s->maxValue() - s->minValue();
    w.fill = span != 0 ? (s->value() - s->minValue()) / span : 0;
    w.live = s->interactable() && s->enabled();
  } else if (const auto* f = o.getComponent<InputField>()) {
    w.kind = WidgetKind::Input;
    w.live = f->interactable() && f->enabled();
  } else if (image) {
    w.kind = WidgetKind::Image;
  } else if (text) {
    w.kind = WidgetKind::Text;
  } else {
    w.kind = o.childCount() > 0 ? WidgetKind::Panel : WidgetKind::Image;
  }
  if (w.kind == WidgetKind::Text || w.kind == WidgetKind::Image || w.kind == WidgetKind::Panel) w.live = false;
  w.popUp = w.kind == WidgetKind::Panel && coversButtons(w.rect, owner);
  // Nesting and position both count, and the larger wins: a label outside a panel with count 0,
  // but within its rect, gets 1. This must come before the index is stored below, which points at
  // a slot not filled until the push_back.
  w.panels = std::max(w.panels, panelsUnder(w.rect));
  if (w.kind == WidgetKind::Panel) panels_.push_back(widgets_.size());
  widgets_.push_back(std::move(w));
  owners_.push_back(owner);
}

int Layout::panelsUnder(const Box& rect) const {
  int under = 0;
  for (std::size_t i : panels_)
    if (widgets_[i].rect.holds(rect)) under = std::max(under, widgets_[i].panels + 1);
  return under;
}

bool Layout::within(std::size_t widget, std::size_t panel) const {
  // A panel is added before its contents, so each step goes to a smaller index and the chain ends
  // at kNoPanel. Testing `panel` first makes kNoPanel, the screen, match every widget.
  for (std::size_t at = owners_[widget];; at = owners_[at]) {
    if (at == panel) return true;
    if (at == kNoPanel) return false;
  }
}

bool Layout::coversButtons(const Box& rect, std::size_t owner) const {
  const auto overlap = [](const Box& a, const Box& b) {
    // Strict comparisons: boxes that only share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  // Never its own buttons: they come after it. Those beyond its own panel are that panel's to cover.
  for (std::size_t i = 0; i < widgets_.size(); ++i)
    if (widgets_[i].kind == WidgetKind::Button && widgets_[i].live && overlap(widgets_[i].rect, rect) && within(i, owner))
      return true;
  return false;
}

// A caption taken over by its button has no widget, so its path gives null. The pointer leads into
// widgets_ and lasts no longer than this Layout.
const Widget* Layout::find(const std::string& path) const {
  for (const Widget& w : widgets_)
    if (w.object->path() == path) return &w;
  return nullptr;
}

const Widget* Layout::hit(Vec2 p) const {
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    if (it->popUp) return &*it;  // beside it too: the screen beneath is out of reach
    if (it->kind == WidgetKind::Text || it->kind == WidgetKind::Image) continue;
    // `live` is not looked at, so a button that is not interactable still stops the press from
    // reaching the panel behind it.
    if (it->rect.contains(p)) return &*it;
  }
  return nullptr;
}

}  // namespace sniper::ui
