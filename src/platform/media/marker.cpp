/*
 * Exposes the marker's colour and size as fields and registers it as the component "Marker".
 */
#include "platform/media/marker.h"

namespace sniper::media {

void Marker::bind(engine::TypeBuilder<Marker>& t) {
  using Self = Marker;
  t.field(SNIPER_M_(colour)).field(SNIPER_M_(size));
}

}  // namespace sniper::media

SNIPER_REGISTER_COMPONENT_AS(sniper::media::Marker, "Marker")
