#pragma once
// AdmobrewardedInit: the mediation's AdMob rewarded video. It keeps the network's single
// shared video loaded (when set up, when a video opens, when a show or a refresh finds nothing
// loaded) and reports a watched video to the mediation, the only way an AdMob video earns a
// reward.
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/admob_network.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper {

class AdmobrewardedInit : public std::enable_shared_from_this<AdmobrewardedInit> {
 public:
  explicit AdmobrewardedInit(engine::Runtime& rt);

  std::shared_ptr<sdk::AdmobRewardedVideo> rewarded;  // the network's shared video, once requested
  std::optional<std::string> adID;                    // the ad unit; absent until set up

  // Keeps `id` as the ad unit, starts loading and listens to the video's notifications (a
  // second set-up replaces the listener, so a video still reports once).
  void initialize(std::string id);
  // Takes the shared video and starts loading it for `adUnitId` with the standard request.
  void Requestrewarded(std::string adUnitId);
  // The refresh: reloads when nothing is loaded and writes AdmobRewardLoaded. Nothing before
  // set-up.
  void Loadreward();
  // Shows the loaded video (true); otherwise starts loading it (false). False, trying nothing,
  // before set-up.
  bool ShowAdmob();

 private:
  bool setUp() const { return adID && rewarded; }
  void onNotice(const sdk::AdmobNotice& notice);

  engine::Runtime& rt_;
};

}  // namespace sniper
