/*
 * Follows the AdMob interstitial of an AdmobInit through request, load, show, close and reload, on
 * a bare runtime without the mediation. The network answers in a later frame, so tests step the
 * runtime before they look for the logged events. requests() returns what was recorded since its
 * previous call, which is why a bare call to it appears where earlier traffic has to be dropped.
 */
#include "ads/admob_init.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"

namespace sniper {
namespace {

using sdk::AdmobFormat;
using Requests = std::vector<std::string>;

class AdmobInitTest : public ::testing::Test {
 protected:
  std::vector<std::string> requests() {
    auto out = journal().since(seen_);
    seen_ = journal().total();
    return out;
  }
  sdk::AdJournal& journal() { return rt.service<sdk::AdJournal>(); }
  sdk::AdmobNetwork& network() { return rt.service<sdk::AdmobNetwork>(); }

  engine::Runtime rt;
  std::shared_ptr<AdmobInit> admob = std::make_shared<AdmobInit>(rt);

 private:
  size_t seen_ = 0;
};

TEST_F(AdmobInitTest, TheStandardRequestIsNotChildDirectedAndCarriesThePurpleBackground) {
  const sdk::AdmobRequest r = standardAdRequest();
  EXPECT_EQ(r.childDirected, false);
  ASSERT_EQ(r.extras.size(), 1u);
  EXPECT_EQ(r.extras[0].first, "color_bg");
  EXPECT_EQ(r.extras[0].second, "9B30FF");
}

TEST_F(AdmobInitTest, SetUpCreatesAndLoadsAnInterstitialWithTheStandardRequest) {
  admob->initialize("unit-a");
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.create(unit-a)", "AdmobInterstitial.load(unit-a)"}));
  EXPECT_EQ(admob->interstitial->lastRequest(), standardAdRequest());
  rt.step();
  EXPECT_TRUE(rt.log().contains("HandleInterstitialFailedToLoad event received with message: No fill"));
}

TEST_F(AdmobInitTest, ShowingWithNothingLoadedReloadsAndAnswersFalse) {
  EXPECT_FALSE(admob->ShowAdmob());  // before any request: nothing to ask
  EXPECT_TRUE(requests().empty());
  admob->RequestInterstitial("unit-a");
  rt.step();
  requests();
  // The failed load left nothing to show, so this call starts another load of the same unit and
  // answers false, which lets the mediation's waterfall go on to its next network.
  EXPECT_FALSE(admob->ShowAdmob());
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.load(unit-a)"}));
}

TEST_F(AdmobInitTest, AClosedInterstitialIsReplacedByTheNextOne) {
  network().setLoadsSucceed(AdmobFormat::Interstitial, true);
  network().setOutcome(AdmobFormat::Interstitial, sdk::VideoOutcome::Clicked);
  admob->RequestInterstitial("unit-a");
  rt.step();
  EXPECT_TRUE(rt.log().contains("HandleInterstitialLoaded event received"));
  requests();
  EXPECT_TRUE(admob->ShowAdmob());
  EXPECT_EQ(requests(), (Requests{"AdmobInterstitial.isLoaded", "AdmobInterstitial.show"}));
  rt.step();
  for (const char* line : {"HandleInterstitialOpened event received", "HandleInterstitialLeftApplication event received",
                           "HandleInterstitialClosed event received"})
    EXPECT_TRUE(rt.log().contains(line)) << line;
  // Closing loads the same interstitial again: there is a load but no new create. The step after
  // this lets that load finish, so the next show succeeds.
  EXPECT_EQ(requests(), Requests{"AdmobInterstitial.load(unit-a)"});
  rt.step();
  EXPECT_TRUE(admob->ShowAdmob());
}

TEST_F(AdmobInitTest, ANewRequestEndsTheInterstitialBeforeIt) {
  admob->RequestInterstitial("unit-a");
  const auto old = admob->interstitial;
  admob->RequestInterstitial("unit-b");
  EXPECT_TRUE(old->destroyed());
  EXPECT_EQ(admob->interstitial->adUnitId(), "unit-b");
  rt.step();
  // Only the live interstitial reports.
  int failures = 0;
  // No frame passed between the two requests, so both loads were still open; if the replaced
  // interstitial still reported, the count would be 2.
  for (const auto& l : rt.log().lines()) failures += l.text.starts_with("HandleInterstitialFailedToLoad");
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace sniper
