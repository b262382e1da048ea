#pragma once
// AdmobBanner: the mediation's two AdMob banners, a fixed-size one and a full-width one at the
// top of the screen. Banner loads carry a plain request (no tag, no extras).
#include <memory>
#include <string>

#include "platform/sdk/admob_network.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper {

class AdmobBanner {
 public:
  static constexpr sdk::BannerSize kFixedSize{280, 50, false};
  static constexpr sdk::BannerPosition kFixedPosition{sdk::BannerAnchor::Custom, 40, 250};

  explicit AdmobBanner(engine::Runtime& rt);

  std::shared_ptr<sdk::BannerView> bannerView;         // the fixed-size banner
  std::shared_ptr<sdk::BannerView> bannerViewloading;  // the top smart banner
  sdk::BannerSize adSize;

  // Creates and loads the 280 x 50 banner at x 40, y 250 (ending a previous one still there).
  void RequestBanner(std::string adUnitId);
  // Creates and loads the smart banner at the top (ending a previous one still there).
  void RequestBannerLoding(std::string adUnitId);
  // Logs "destroyed", then hides and destroys each banner there is. The references stay.
  void DestroyBanner();

 private:
  void request(std::shared_ptr<sdk::BannerView>& slot, std::string adUnitId, sdk::BannerSize size,
               sdk::BannerPosition position);

  engine::Runtime& rt_;
};

}  // namespace sniper
