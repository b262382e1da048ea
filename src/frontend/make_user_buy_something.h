#pragma once
// MakeUserBuySomething: a step-by-step guide that highlights screen elements one after the
// other. The first step shows on the first frame; each press shows the next and hides the one
// before; a press past the last writes 2 to "F_Buy" and deactivates the guide.
#include <vector>

#include "platform/engine/registry.h"

namespace sniper {

class MakeUserBuySomething : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Steps;
  int x = 0;  // the next step to show

  // Shows step x in place of the one before; past the last, writes "F_Buy" 2 and goes.
  void NextStep();

  void onStart() override;

  static void bind(engine::TypeBuilder<MakeUserBuySomething>& t);
};

}  // namespace sniper
