/*
 * Raises the runtime's shared time scale, and does nothing until called.
 */
#include "view/cam_go_faster.h"

#include "platform/engine/runtime.h"

namespace sniper {

void CamGoFaster::GoFasterNow() { runtime().time().setTimeScale(kFastScale); }

SNIPER_REGISTER_COMPONENT(CamGoFaster)

}  // namespace sniper
