/*
 * Draws one index into materials on the first frame and gives that one material to a whole set of
 * renderers. The template lets the two renderer types share the code.
 */
#include "world/random_npc_apperance.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/runtime.h"

namespace sniper {

void RandomNPCApperance::onStart() {
  if (materials.empty()) return;
  // A vehicle with an empty VehicleBody falls through to BodyParts.
  if (isVehicle && !VehicleBody.empty())
    dress(VehicleBody);
  else if (!BodyParts.empty())
    dress(BodyParts);
}

template <class R>
void RandomNPCApperance::dress(const std::vector<engine::Ref<R>>& renderers) {
  // The upper bound is excluded, so the index stays inside the list, which onStart has found not
  // empty.
  x = runtime().random().range(0, static_cast<int>(std::min<size_t>(materials.size(), INT_MAX)));
  const std::shared_ptr<media::Material>& chosen = materials[static_cast<size_t>(x)];
  // An empty slot is not drawn again; the renderers are left untouched.
  if (!chosen) {
    runtime().log().error(gameObject().path() + ": RandomNPCApperance's material " + std::to_string(x) + " is absent");
    return;
  }
  for (const auto& renderer : renderers)
    if (R* r = renderer.get()) r->setMaterial(chosen);
}

void RandomNPCApperance::bind(engine::TypeBuilder<RandomNPCApperance>& t) {
  using Self = RandomNPCApperance;
  t.field(SNIPER_M(BodyParts))
      .field(SNIPER_M(isVehicle))
      .field(SNIPER_M(VehicleBody))
      .field(SNIPER_M(materials))
      .state(SNIPER_M(x));
}

SNIPER_REGISTER_COMPONENT(RandomNPCApperance)

}  // namespace sniper
