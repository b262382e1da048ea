#pragma once
// RewardedVideoListener: reacts to every rewarded video watched to the end while it is enabled
// on an active object, whoever asked for the video: counts it in `completed` and makes the
// designer's calls in `onCompleted`. For screens whose reaction needs no code of its own (a
// thank-you label, a panel to close).
#include <vector>

#include "platform/engine/registry.h"

namespace sniper {

class RewardedVideoListener : public engine::Component {
 public:
  int completed = 0;                       // videos heard of so far
  std::vector<engine::Binding> onCompleted;  // calls made for each

  void onEnable() override;
  void onDisable() override;

  static void bind(engine::TypeBuilder<RewardedVideoListener>& t);

 private:
  void videoCompleted();
};

}  // namespace sniper
