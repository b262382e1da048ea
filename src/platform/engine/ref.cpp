#include "platform/engine/ref.h"

namespace sniper::engine {

void Anchor::free(Anchor* anchor) { delete anchor; }

}  // namespace sniper::engine
