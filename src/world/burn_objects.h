#pragma once
// burnObjects: a fire volume. A collider tagged "CanBurn" that enters its trigger volume gets
// a copy of the fire template at its position (with the template's rotation) and turns solid,
// so each burnable object catches fire once.
#include "platform/engine/registry.h"

namespace sniper {

class burnObjects : public engine::Component {
 public:
  static constexpr const char* kBurnableTag = "CanBurn";

  engine::Prefab fire;  // the fire effect's template

  void onTriggerEnter(physics::Collider& other) override;

  static void bind(engine::TypeBuilder<burnObjects>& t) { using Self = burnObjects; t.field(SNIPER_M(fire)); }
};

}  // namespace sniper
