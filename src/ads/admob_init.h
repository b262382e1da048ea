#pragma once
// AdmobInit: the mediation's AdMob interstitial. It keeps one interstitial loaded: it loads
// when set up, again after each close, and again when a show finds nothing loaded.
#include <memory>
#include <string>

#include "platform/sdk/admob_network.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper {

// The targeting every AdMob interstitial and rewarded load carries: not tagged for
// child-directed treatment, and the extra "color_bg" = "9B30FF".
sdk::AdmobRequest standardAdRequest();

class AdmobInit : public std::enable_shared_from_this<AdmobInit> {
 public:
  explicit AdmobInit(engine::Runtime& rt);

  std::shared_ptr<sdk::AdmobInterstitial> interstitial;  // absent until the first request

  // The same as RequestInterstitial.
  void initialize(std::string id);
  // Replaces the interstitial by a new one for `adUnitId`, listens to it and starts loading.
  void RequestInterstitial(std::string adUnitId);
  // Shows the loaded interstitial (true); otherwise starts loading it again (false). False,
  // trying nothing, before the first request.
  bool ShowAdmob();

 private:
  void onNotice(const sdk::AdmobNotice& notice);

  engine::Runtime& rt_;
};

}  // namespace sniper
