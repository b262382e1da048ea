#pragma once
// Rect: the rectangle of a user-interface element: its width and height in screen units (a
// loading bar grows by widening it).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper::ui {

class Rect : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<Rect>& t) { using Self = Rect; t.field(SNIPER_M_(size)); }

  // (width, height).
  engine::Vec2 size() const { return size_; }
  void setSize(engine::Vec2 size) { size_ = size; }

 private:
  engine::Vec2 size_{0, 0};
};

}  // namespace sniper::ui
