/*
 * Stamps the scaled game time whenever the component is enabled, so enabling it again restarts the
 * blast; the stamp is bound as state, apart from the designer fields.
 */
#include "platform/media/explosion.h"

#include "platform/engine/runtime.h"

namespace sniper::media {

void Explosion::bind(engine::TypeBuilder<Explosion>& t) {
  using Self = Explosion;
  t.field(SNIPER_M_(radius))
      .field(SNIPER_M_(fireSeconds))
      .field(SNIPER_M_(smokeSeconds))
      .field(SNIPER_M_(lingers))
      .state(SNIPER_M_(startedAt));
}

void Explosion::onEnable() { startedAt_ = runtime().time().time(); }

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Explosion, "Explosion")
