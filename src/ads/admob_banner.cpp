/*
 * Runs both banners through one helper that ends what the slot holds, creates a new banner and
 * loads it. Ending a banner leaves its pointer set, so a later request asks destroyed() whether
 * the old one still has to be taken down.
 */
#include "ads/admob_banner.h"

#include "platform/engine/runtime.h"

namespace sniper {

namespace {
// The null check lets DestroyBanner run before either banner was ever requested.
void remove(const std::shared_ptr<sdk::BannerView>& banner) {
  if (!banner) return;
  banner->hide();
  banner->destroy();
}
}  // namespace

AdmobBanner::AdmobBanner(engine::Runtime& rt) : rt_(rt) {}

void AdmobBanner::request(std::shared_ptr<sdk::BannerView>& slot, std::string adUnitId,
                          sdk::BannerSize size, sdk::BannerPosition position) {
  // A banner replaced while still up could never be taken down again.
  if (slot && !slot->destroyed()) remove(slot);
  slot = rt_.service<sdk::AdmobNetwork>().createBanner(std::move(adUnitId), size, position);
  slot->load(sdk::AdmobRequest{});
}

void AdmobBanner::RequestBanner(std::string adUnitId) {
  adSize = kFixedSize;
  request(bannerView, std::move(adUnitId), adSize, kFixedPosition);
}

void AdmobBanner::RequestBannerLoding(std::string adUnitId) {
  request(bannerViewloading, std::move(adUnitId), sdk::kSmartBanner, {sdk::BannerAnchor::Top, 0, 0});
}

void AdmobBanner::DestroyBanner() {
  rt_.log().info("destroyed");
  remove(bannerView);
  remove(bannerViewloading);
}

}  // namespace sniper
