#pragma once
// Layout: where every widget of the interface stands on a screen, and which one a press at a
// point lands on. It runs headless as well as in the window, so scripts press by position
// through the same hit test as a person.
//
// The screen is measured in design units: a 1280 x 720 design scaled uniformly to fit the
// window, so the screen is 1280 wide and at least 720 high, or 720 high and at least 1280
// wide. Each widget's rect comes from its Rect (see rect.h) inside its parent's rect; a widget
// without a Rect fills its parent's (a caption fills its button). Every rect is then kept
// inside the screen. Nothing depends on which other panels are shown.
//
// The widgets are the active objects carrying a Button, Text, Image, Slider or InputField, and
// the panels: objects with a Rect and children but no widget of their own (drawn as a flat
// panel). A widget stands on the panels it is in, and on a panel drawn before it whose rect
// holds its own (a chip behind a label and its value). A panel laid over live buttons of its
// own screen drawn before it (the screen's, or its own panel's for a panel in one) is a
// pop-up: the window shades what is beneath, and presses beside it are its own. A childless
// object with only a Rect is a block (a bar's growing part). Objects in the world (with a
// collider, renderer or camera, or under one) are not interface.
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/runtime.h"
#include "platform/media/texture.h"
#include "platform/ui/text.h"

namespace sniper::ui {

inline constexpr float kDesignWidth = 1280;
inline constexpr float kDesignHeight = 720;

enum class WidgetKind { Button, Text, Image, Slider, Input, Panel };
const char* kindName(WidgetKind kind);

struct Box {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  bool contains(engine::Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool holds(const Box& b) const { return b.x >= x && b.y >= y && b.x + b.w <= x + w && b.y + b.h <= y + h; }
  engine::Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

struct Widget {
  engine::GameObject* object = nullptr;
  WidgetKind kind = WidgetKind::Text;
  Box rect;            // design units, from the screen's top-left corner
  std::string text;    // the words drawn on it (a button's caption)
  float fontSize = 0;  // of its words; 0 the usual size
  TextAlignment align = TextAlignment::Center;  // of its words in its rect
  std::string icon;    // the sprite drawn on it, "" for none
  std::shared_ptr<media::Texture> picture;  // the sprite's texture, when it has one
  bool pictureFills = false;  // the picture is an image's (it fills a button), not a button's icon
  float fill = 1;      // an image's fill amount, a slider's position in its range (0..1)
  bool live = true;    // a button, slider or field that takes presses now
  bool selected = false;  // a button marked as the chosen one of its row
  int panels = 0;      // how many panels it stands on (a tile on a panel is drawn lighter)
  bool popUp = false;  // a panel over buttons of its own screen drawn before it: what is beneath dims
};

class Layout {
 public:
  // The screen of a window of `pixelWidth` x `pixelHeight`, in design units.
  static engine::Vec2 screenOf(int pixelWidth, int pixelHeight);
  // Pixels per design unit in such a window.
  static float scaleOf(int pixelWidth, int pixelHeight);

  // Lays out the interface of `rt` on a screen of `screen` design units.
  Layout(engine::Runtime& rt, engine::Vec2 screen = {kDesignWidth, kDesignHeight});

  engine::Vec2 screen() const { return screen_; }
  // In drawing order: later widgets are drawn over earlier ones.
  const std::vector<Widget>& widgets() const { return widgets_; }
  // The widget of the object at `path`, or null when it is not shown.
  const Widget* find(const std::string& path) const;
  // What a press at `p` lands on: the topmost button, slider, field or panel containing it
  // (texts and images let presses through); null for the world. A pop-up takes every press
  // that nothing drawn over it takes, beside it as well: what it stands over is out of reach.
  const Widget* hit(engine::Vec2 p) const;

 private:
  static constexpr std::size_t kNoPanel = static_cast<std::size_t>(-1);
  // `owner`: where in widgets_ the nearest panel `o` is in stands, kNoPanel for none.
  void layOut(engine::GameObject& o, const Box& parent, int panels, std::size_t owner);
  void add(engine::GameObject& o, const Box& rect, int panels, std::size_t owner);
  // The most panels a widget at `rect` stands on through a panel drawn before it that holds it.
  int panelsUnder(const Box& rect) const;
  // Whether the widget at `widget` in widgets_ stands in the panel at `panel` (kNoPanel: the screen).
  bool within(std::size_t widget, std::size_t panel) const;
  // Whether a panel at `rect`, in the panel at `owner`, covers a live button of that panel (or
  // of the screen, for a panel in none) drawn before it.
  bool coversButtons(const Box& rect, std::size_t owner) const;

  engine::Vec2 screen_;
  std::vector<Widget> widgets_;
  std::vector<std::size_t> panels_;  // where the panels are in widgets_
  std::vector<std::size_t> owners_;  // per widget, where its nearest panel is (kNoPanel: none)
};

}  // namespace sniper::ui
