/*
 * Draws the scene's user interface with Dear ImGui, reading the live objects on each call and
 * keeping no state of its own between calls. Screen::draw() walks the roots in order, groups the
 * widgets of each into panels, draws each panel as a window and adds the coin balance last. Clicks
 * and slider moves go to the components while drawing, unless input is turned off. The rectangles
 * of the buttons drawn are gathered on the way and returned. A Dear ImGui frame must already be
 * started.
 */
#include "platform/window/interface/interface.h"

#include <algorithm>
#include <vector>

#include <imgui.h>

#include "platform/media/camera.h"
#include "platform/media/renderer.h"
#include "platform/physics/collider.h"
#include "platform/store/coin_wallet.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sniper::window {

namespace {

using engine::GameObject;

// The screen that scene units refer to. The smaller ratio becomes the scale, so that both
// directions fit: 1920 x 1440 gives min(1.5, 2) = 1.5.
constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;
constexpr float kGap = 8;
constexpr float kBarWidth = 160;  // screen units of a bar or slider without a Rect
// Moving and saved settings are off because place() sets each panel's position anew on every draw.
constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;

bool isControl(const GameObject& o) {
  return o.getComponent<ui::Button>() || o.getComponent<ui::Text>() || o.getComponent<ui::Image>() ||
         o.getComponent<ui::Slider>();
}

// A bare Rect is a widget too: a block of its size (a loading bar's growing foreground).
bool isWidget(const GameObject& o) { return isControl(o) || o.getComponent<ui::Rect>(); }

// gatherWidgets() stops at such an object, so widgets below it are left out too: a Text under a
// collider's object is not drawn.
bool inWorld(const GameObject& o) {
  return o.getComponent<physics::Collider>() || o.getComponent<media::Renderer>() || o.getComponent<media::Camera>();
}

// The active widgets at and below `o`, in scene order, leaving out the world's.
void gatherWidgets(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy() || inWorld(o)) return;
  if (isWidget(o)) out.push_back(&o);
  for (const auto& child : o.children()) gatherWidgets(*child, out);
}

// An automatically sized window is as wide as its content, not its title.
void roomForTitle(const std::string& title) { ImGui::Dummy(ImVec2(ImGui::CalcTextSize(title.c_str()).x, 0)); }

// Borrows its objects from the scene; built anew for each root on each draw.
struct Panel {
  GameObject* owner;  // the panel's object (a root for its loose widgets)
  std::vector<GameObject*> widgets;
};

// One drawing of the interface. Use an instance for a single draw(): the automatic places only
// move onwards, and the button list is moved out at the end.
class Screen {
 public:
  Screen(engine::Runtime& rt, int width, int height, bool takesInput)
      : rt_(rt),
        width_(float(width)),
        height_(float(height)),
        scale_(std::min(width_ / kReferenceWidth, height_ / kReferenceHeight)),
        takesInput_(takesInput),
        column_(kGap, kGap),
        middle_(height_ * 0.2f) {}

  std::vector<DrawnButton> draw() {
    // The font never shrinks below its normal size: at 640 x 360 the scale is 0.5 but the text
    // keeps 1.
    ImGui::GetIO().FontGlobalScale = std::max(1.0f, scale_);
    bool first = true;
    for (const auto& root : rt_.roots()) {
      std::vector<Panel> panels = panelsOf(*root);
      if (panels.empty()) continue;
      // The first root that has panels counts as in play and fills columns from the left; the
      // panels of later roots stack in the middle. Roots without panels do not use up that first
      // place.
      for (const Panel& p : panels) drawPanel(p, first);
      first = false;
    }
    drawCoins();
    return std::move(buttons_);
  }

 private:
  // Makes a panel of each active child that has children and is no control itself, and one loose
  // panel of the rest. A root with a Text child and a group of two buttons gives the loose panel
  // with the Text, then the group's with both buttons.
  static std::vector<Panel> panelsOf(GameObject& root) {
    std::vector<Panel> panels;
    if (!root.activeInHierarchy() || inWorld(root)) return panels;
    Panel loose{&root, {}};
    // A bare Rect on a root with children sizes the loose panel in drawPanel(); only on a
    // childless root is it a block to draw.
    if (isControl(root) || (root.childCount() == 0 && isWidget(root))) loose.widgets.push_back(&root);
    for (const auto& child : root.children()) {
      // A panel is an object with children; its own Rect sizes it instead of being drawn.
      if (isControl(*child) || child->childCount() == 0) {
        // Goes below the control as well, so a Text under a Button becomes a widget of its own
        // after it. Inactive and world objects are left out by gatherWidgets() itself.
        gatherWidgets(*child, loose.widgets);
        continue;
      }
      if (!child->activeInHierarchy() || inWorld(*child)) continue;
      Panel p{child.get(), {}};
      for (const auto& grandchild : child->children()) gatherWidgets(*grandchild, p.widgets);
      if (!p.widgets.empty()) panels.push_back(std::move(p));
    }
    // Complete only after the loop, yet put first so that it is drawn and placed before the root's
    // other panels.
    if (!loose.widgets.empty()) panels.insert(panels.begin(), std::move(loose));
    return panels;
  }

  ImVec2 scaled(engine::Vec2 v) const { return ImVec2(v.x * scale_, v.y * scale_); }

  void place(const GameObject& owner, bool inPlay) {
    const engine::Vec3 at = owner.transform().localPosition();
    // A local position of exactly (0, 0) counts as none given and takes an automatic place;
    // drawPanel() makes the same test before it calls advance().
    if (at.x != 0 || at.y != 0)
      ImGui::SetNextWindowPos(scaled({at.x, at.y}), ImGuiCond_Always);
    else if (inPlay)
      ImGui::SetNextWindowPos(column_, ImGuiCond_Always);
    else
      ImGui::SetNextWindowPos(ImVec2(width_ / 2, middle_), ImGuiCond_Always, ImVec2(0.5f, 0));
  }

  // Moves the automatic places on past a panel of `size`.
  void advance(bool inPlay, ImVec2 size) {
    if (!inPlay) {
      middle_ += size.y + kGap;
      return;
    }
    column_.y += size.y + kGap;
    columnWidth_ = std::max(columnWidth_, size.x);
    // At a height of 720, a next place below 576 starts a new column at the top, moved right by
    // the widest panel so far and a gap.
    if (column_.y > height_ * 0.8f) column_ = ImVec2(column_.x + columnWidth_ + kGap, kGap);
  }

  void drawPanel(const Panel& panel, bool inPlay) {
    const GameObject& owner = *panel.owner;
    place(owner, inPlay);
    ImGuiWindowFlags flags = kPanelFlags;
    // Both sides must be above 0 for a fixed size; otherwise the window fits its content.
    if (const auto* rect = owner.getComponent<ui::Rect>(); rect && rect->size().x > 0 && rect->size().y > 0)
      ImGui::SetNextWindowSize(scaled(rect->size()), ImGuiCond_Always);
    else
      flags |= ImGuiWindowFlags_AlwaysAutoResize;
    ImGui::SetNextWindowBgAlpha(0.85f);
    // Dear ImGui tells windows apart by title and hides what follows "##", so the path separates
    // panels that share a name.
    const std::string title = owner.name() + "##" + owner.path();
    if (ImGui::Begin(title.c_str(), nullptr, flags)) {
      roomForTitle(owner.name());
      for (GameObject* w : panel.widgets) drawWidget(*w);
    }
    // Must be read before End(), while this window is still the current one.
    const ImVec2 size = ImGui::GetWindowSize();
    // Dear ImGui needs End() for each Begin(), even one that returned false.
    ImGui::End();
    const engine::Vec3 at = owner.transform().localPosition();
    if (at.x == 0 && at.y == 0) advance(inPlay, size);
  }

  float itemWidth(const ui::Rect* rect) const { return rect && rect->size().x > 0 ? rect->size().x * scale_ : kBarWidth * scale_; }

  // The tests below are not exclusive: an object with several of these components has each of them
  // drawn, in this order.
  void drawWidget(GameObject& o) {
    // Widgets in a panel may share a name, and so a label; the object's address keeps their clicks
    // and drags apart.
    ImGui::PushID(&o);
    const auto* rect = o.getComponent<ui::Rect>();
    const ImVec2 size = rect ? scaled(rect->size()) : ImVec2(0, 0);
    if (auto* button = o.getComponent<ui::Button>()) {
      ImGui::BeginDisabled(!button->interactable() || !button->enabled());
      const bool clicked = ImGui::Button(o.name().c_str(), size);
      ImGui::EndDisabled();
      const ImVec2 from = ImGui::GetItemRectMin(), to = ImGui::GetItemRectMax();
      // Disabled buttons are listed too, with the rectangle as laid out in this frame.
      buttons_.push_back({o.path(), from.x, from.y, to.x, to.y});
      if (clicked && takesInput_) button->click();
    }
    if (const auto* image = o.getComponent<ui::Image>(); image && image->enabled()) {
      // Adding 0.5 rounds to the nearest percent: 0.666 gives 67.1, shown as 67%.
      const std::string label = o.name() + " " + std::to_string(int(image->fillAmount() * 100 + 0.5f)) + "%";
      ImGui::ProgressBar(image->fillAmount(), ImVec2(itemWidth(rect), 0), label.c_str());
    }
    if (auto* slider = o.getComponent<ui::Slider>(); slider && slider->enabled()) {
      float value = slider->value();
      // The scene may give the two ends in either order; the drawn slider runs from the smaller to
      // the larger.
      const float lo = std::min(slider->minValue(), slider->maxValue()), hi = std::max(slider->minValue(), slider->maxValue());
      ImGui::BeginDisabled(!slider->interactable());
      ImGui::SetNextItemWidth(itemWidth(rect));
      if (ImGui::SliderFloat(o.name().c_str(), &value, lo, hi, "%.1f") && takesInput_) slider->setValue(value);
      ImGui::EndDisabled();
    }
    if (const auto* text = o.getComponent<ui::Text>(); text && text->enabled() && !text->text().empty())
      ImGui::TextUnformatted(text->text().c_str());
    // Only a bare Rect gets a block. The draw list takes no room in the layout, so the Dummy of
    // the same size keeps the next widget from covering it.
    if (rect && !isControl(o) && size.x > 0 && size.y > 0) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::GetWindowDrawList()->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), ImGui::GetColorU32(ImGuiCol_PlotHistogram));
      ImGui::Dummy(size);
    }
    ImGui::PopID();
  }

  void drawCoins() {
    // The pivot (1, 0) puts the window's top right corner at this point, so it grows to the left
    // as the number gets longer.
    ImGui::SetNextWindowPos(ImVec2(width_ - kGap, kGap), ImGuiCond_Always, ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (ImGui::Begin("Coins", nullptr, kPanelFlags | ImGuiWindowFlags_AlwaysAutoResize)) {
      roomForTitle("Coins");
      ImGui::Text("%d", rt_.wallet().balance());
    }
    ImGui::End();
  }

  engine::Runtime& rt_;
  float width_;
  float height_;
  float scale_;
  bool takesInput_;
  // Top left corner of the next automatic place in play.
  ImVec2 column_;
  float columnWidth_ = 0;
  // Top of the next automatic place in the middle, starting a fifth of the way down.
  float middle_;
  std::vector<DrawnButton> buttons_;
};

}  // namespace

std::vector<DrawnButton> drawInterface(engine::Runtime& rt, int width, int height, bool takesInput) {
  return Screen(rt, width, height, takesInput).draw();
}

}  // namespace sniper::window
