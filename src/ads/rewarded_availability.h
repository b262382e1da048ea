#pragma once
// Whether a rewarded video is loaded, per network, as the mediation's refresh last found it.
// One per runtime (`rt.service<RewardedAvailability>()`); all false at start. The rewarded
// buttons read it to decide whether they can be pressed.
namespace sniper::engine {
class Runtime;
}

namespace sniper {

struct RewardedAvailability {
  explicit RewardedAvailability(engine::Runtime&) {}

  bool UnityRewardLoaded = false;
  bool AdmobRewardLoaded = false;
  bool FbRewardLoaded = false;  // no network sets it
};

}  // namespace sniper
