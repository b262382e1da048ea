/*
 * Drives an AdmobBanner on a bare runtime, without the mediation, and checks how its two banners
 * begin and end: RequestBanner fills bannerView and RequestBannerLoding fills bannerViewloading.
 * The network's list of live banners and the ad journal show the effect of each call, and the kept
 * references allow a look at a banner after its end.
 */
#include "ads/admob_banner.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"

namespace sniper {
namespace {

class AdmobBannerTest : public ::testing::Test {
 protected:
  sdk::AdmobNetwork& network() { return rt.service<sdk::AdmobNetwork>(); }
  engine::Runtime rt;
  // Declared after rt, so it is built on a finished runtime and goes before it.
  AdmobBanner banner{rt};
};

TEST_F(AdmobBannerTest, RequestingAgainEndsTheBannerStillUp) {
  banner.RequestBanner("unit");
  const auto first = banner.bannerView;
  banner.RequestBanner("unit");
  EXPECT_TRUE(first->destroyed());
  EXPECT_TRUE(first->hidden());
  EXPECT_EQ(network().banners(), std::vector{banner.bannerView});
}

TEST_F(AdmobBannerTest, BothBannersGoAndTheirReferencesStay) {
  network().setReady(sdk::AdmobFormat::Banner, true);
  banner.RequestBanner("unit");
  banner.RequestBannerLoding("unit");
  rt.step();
  EXPECT_EQ(network().banners().size(), 2u);
  banner.DestroyBanner();
  EXPECT_TRUE(network().banners().empty());
  ASSERT_TRUE(banner.bannerView && banner.bannerViewloading);
  EXPECT_TRUE(banner.bannerView->destroyed());
  EXPECT_TRUE(banner.bannerViewloading->destroyed());
  banner.DestroyBanner();  // again: harmless
  banner.RequestBanner("unit");  // a destroyed banner is not ended twice
  EXPECT_EQ(rt.service<sdk::AdJournal>().calls().back().text(), "AdmobBanner.load(unit)");
  // Only bannerView was requested again; bannerViewloading still refers to its destroyed banner.
  EXPECT_EQ(network().banners().size(), 1u);
}

TEST_F(AdmobBannerTest, DestroyWithoutBannersOnlyLogs) {
  banner.DestroyBanner();
  EXPECT_TRUE(rt.log().contains("destroyed"));
  EXPECT_TRUE(rt.service<sdk::AdJournal>().calls().empty());
}

}  // namespace
}  // namespace sniper
