#pragma once
// CamGoFaster: speeds up time for a scripted camera move (an animation event or a control calls
// GoFasterNow). Whatever sets the time scale next undoes it.
#include "platform/engine/registry.h"

namespace sniper {

class CamGoFaster : public engine::Component {
 public:
  static constexpr double kFastScale = 1.25;

  // Sets the time scale to 1.25.
  void GoFasterNow();

  static void bind(engine::TypeBuilder<CamGoFaster>& t) { using Self = CamGoFaster; t.op(SNIPER_M(GoFasterNow)); }
};

}  // namespace sniper
