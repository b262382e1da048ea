#pragma once
// ObjectPool: copies of templates kept for reuse (the kit's projectiles). Each template has a
// pool index, its place in `templates`. spawn() brings an idle copy back into play, or makes a
// new copy when every copy is in use; a copy becomes idle again when it is deactivated.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace sniper::kits {

class ObjectPool : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<ObjectPool>& t);

  // The template of pool `index`, or null when the index names none.
  engine::GameObject* templateAt(int index) const;
  // An active copy of template `index` at the world pose (a scene root), or null, logged, when
  // the index names no template.
  engine::GameObject* spawn(int index, engine::Vec3 position, engine::Quat rotation);

 private:
  // The copies made so far, per template; a copied pool (a template copy) starts with none.
  struct Copies {
    Copies() = default;
    Copies(const Copies&) : Copies() {}
    Copies& operator=(const Copies&) = delete;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> byIndex;
  };
  // An idle live copy of template `index`, or null.
  engine::GameObject* idleCopy(size_t index);

  std::vector<engine::Prefab> templates_;
  Copies copies_;
};

}  // namespace sniper::kits
