#pragma once
// UnityInit: the mediation's Unity Ads interstitial and rewarded video. A rewarded video
// watched to the end (not skipped, not failed) is reported to the mediation.
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/unity_ads_network.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper {

class UnityInit : public std::enable_shared_from_this<UnityInit> {
 public:
  explicit UnityInit(engine::Runtime& rt);

  std::optional<std::string> Zone;  // the placement of the last rewarded show; absent until then

  // Sets Unity Ads up with the game id.
  void initialize(std::string id);
  // Shows a video in the default placement if one is ready, without hearing how it ends.
  bool Show();
  // Remembers `zone` and shows a rewarded video there if one is ready (true); else false.
  bool ShowRewardedAd(std::string zone);
  // How a rewarded video ended: only a finished one is reported to the mediation.
  void HandleShowResult(sdk::ShowResult result);
  // The refresh: writes UnityRewardLoaded (whether `Zone`, or the default placement while
  // `Zone` is absent, is ready).
  void Loadreward();

 private:
  sdk::UnityAdsNetwork& network() const;

  engine::Runtime& rt_;
};

}  // namespace sniper
