/*
 * Hands out copies of designer templates by index. spawn() checks the index through templateAt(),
 * asks idleCopy() for an inactive copy, and instantiates only when there is none. Each new copy is
 * recorded in the list for its index, which is how later calls find it.
 */
#include "platform/kits/object_pool.h"

#include <algorithm>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper::kits {

void ObjectPool::bind(engine::TypeBuilder<ObjectPool>& t) { using Self = ObjectPool; t.field(SNIPER_M_(templates)); }

engine::GameObject* ObjectPool::templateAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= templates_.size()) return nullptr;
  return templates_[static_cast<size_t>(index)].get();
}

engine::GameObject* ObjectPool::idleCopy(size_t index) {
  auto& copies = copies_.byIndex[index];
  // Must come first: the loop below dereferences every reference unchecked.
  std::erase_if(copies, [](const engine::Ref<engine::GameObject>& c) { return !c; });  // destroyed ones
  for (const auto& copy : copies)
    if (!copy->activeSelf()) return copy.get();
  return nullptr;
}

engine::GameObject* ObjectPool::spawn(int index, engine::Vec3 position, engine::Quat rotation) {
  engine::GameObject* original = templateAt(index);
  if (!original) {
    runtime().log().error(gameObject().path() + ": ObjectPool has no template at index " + std::to_string(index));
    return nullptr;
  }
  const auto slot = static_cast<size_t>(index);
  // With 3 templates the first spawn makes 3 empty lists, so slot is in range below.
  if (copies_.byIndex.size() < templates_.size()) copies_.byIndex.resize(templates_.size());
  if (engine::GameObject* idle = idleCopy(slot)) {
    idle->transform().setPosition(position);
    idle->transform().setRotation(rotation);
    idle->setActive(true);
    return idle;
  }
  engine::GameObject& made = runtime().instantiate(*original, position, rotation);
  // An inactive copy would count as idle and be handed out twice.
  made.setActive(true);
  copies_.byIndex[slot].push_back(engine::refTo(made));
  return &made;
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::ObjectPool, "ObjectPool")
