#pragma once
// Rect: where a user-interface element stands and how large it is, in design units of a
// 1280 x 720 screen (y runs down). The anchor is a point of the parent's rect (the nearest
// ancestor with a Rect, else the screen): a corner, an edge's middle or the centre. The
// element's own point of the same kind goes at the anchor moved by `position`, so a widget
// anchored at BottomRight with position [-20, -20] keeps 20 units from that corner. Stretch
// fills the parent, `position` being the margin on each side (x left and right, y top and
// bottom); `size` is then unused. A loading bar grows by widening its size.
#include "platform/engine/math.h"
#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

SNIPER_ENUM(Anchor, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch)

class Rect : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Rect>& t) {
    using Self = Rect;
    t.field(SNIPER_M_(anchor)).field(SNIPER_M_(position)).field(SNIPER_M_(size));
  }

  Anchor anchor() const { return anchor_; }
  void setAnchor(Anchor anchor) { anchor_ = anchor; }
  // From the anchor point (or the margins when stretched).
  engine::Vec2 position() const { return position_; }
  void setPosition(engine::Vec2 position) { position_ = position; }
  // (width, height).
  engine::Vec2 size() const { return size_; }
  void setSize(engine::Vec2 size) { size_ = size; }

 private:
  Anchor anchor_ = Anchor::TopLeft;
  engine::Vec2 position_{0, 0};
  engine::Vec2 size_{0, 0};
};

}  // namespace sniper::ui
