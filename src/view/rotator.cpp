/*
 * Scales each turn by the frame's duration, so the speed is independent of frame rate.
 */
#include "view/rotator.h"

#include "platform/engine/runtime.h"

namespace sniper {

void rotator::onUpdate() {
  transform().rotate({0, 0, kDegreesPerSecond * static_cast<float>(runtime().time().deltaTime())});
}

SNIPER_REGISTER_COMPONENT(rotator)

}  // namespace sniper
