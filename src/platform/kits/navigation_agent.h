#pragma once
// NavigationAgent: what moves a character over the navigation surface. Headless there is no
// surface to walk; the agent keeps the settings game code changes: the height at which it
// carries its character's model above the surface (a swimmer sinks lower than a walker).
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class NavigationAgent : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<NavigationAgent>& t) { using Self = NavigationAgent; t.field(SNIPER_M_(baseOffset)); }

  // Height of the model above the navigation surface, in world units.
  float baseOffset() const { return baseOffset_; }
  void setBaseOffset(float offset) { baseOffset_ = offset; }

 private:
  float baseOffset_ = 0;
};

}  // namespace sniper::kits
