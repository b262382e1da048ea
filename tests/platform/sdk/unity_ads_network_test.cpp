/*
 * Covers readiness by placement and the result of a show. Readiness counts once the network is
 * initialised with a game id, and can be set for all placements or for one by name. A show answers
 * through its callback in a later frame, and while it runs no placement is ready.
 */
#include "platform/sdk/unity_ads_network.h"

#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"

namespace sniper::sdk {
namespace {

class UnityAdsNetworkTest : public ::testing::Test {
 protected:
  UnityAdsNetwork& unity() { return rt.service<UnityAdsNetwork>(); }
  engine::Runtime rt;
};

TEST_F(UnityAdsNetworkTest, NothingIsReadyUntilInitialisedWithAGameId) {
  // Set too early to count, yet remembered: it takes effect after the valid initialize below
  // without being set again.
  unity().setReady(true);
  EXPECT_FALSE(unity().isReady());
  unity().initialize("");
  EXPECT_FALSE(unity().isReady());
  unity().initialize("game");
  EXPECT_TRUE(unity().isReady());
  EXPECT_TRUE(unity().isReady("rewardedVideo"));
}

TEST_F(UnityAdsNetworkTest, APlacementSetByNameKeepsItsOwnReadiness) {
  unity().initialize("game");
  unity().setReady("rewardedVideo", true);
  EXPECT_TRUE(unity().isReady("rewardedVideo"));
  EXPECT_FALSE(unity().isReady());
  unity().setReady(true);
  // Asking without a name means the default placement, so its own setting wins over the general
  // one, while "other" still follows the general one.
  unity().setReady(std::string(UnityAdsNetwork::kDefaultPlacement), false);
  EXPECT_FALSE(unity().isReady());
  EXPECT_TRUE(unity().isReady("other"));
}

TEST_F(UnityAdsNetworkTest, TheResultComesInTheNextFrameAndNothingIsReadyMeanwhile) {
  // Five player outcomes fold into three results: Clicked counts as Finished, and ClosedEarly as
  // Skipped.
  const struct {
    VideoOutcome outcome;
    ShowResult result;
  } cases[] = {{VideoOutcome::Finished, ShowResult::Finished}, {VideoOutcome::Clicked, ShowResult::Finished},
               {VideoOutcome::Skipped, ShowResult::Skipped},   {VideoOutcome::ClosedEarly, ShowResult::Skipped},
               {VideoOutcome::Failed, ShowResult::Failed}};
  unity().initialize("game");
  unity().setReady(true);
  for (const auto& c : cases) {
    unity().setOutcome(c.outcome);
    // A fresh list each round, captured by reference; the step within the round runs the callback
    // while the list still exists.
    std::vector<ShowResult> results;
    unity().show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(unity().isReady("rewardedVideo"));
    rt.step();
    EXPECT_EQ(results, std::vector{c.result});
    // Readiness comes back by itself after the result, even a failed one, so the next round can
    // show without setting it again.
    EXPECT_TRUE(unity().isReady("rewardedVideo"));
  }
}

TEST_F(UnityAdsNetworkTest, ShowingWhatIsNotReadyFails) {
  unity().initialize("game");
  std::vector<ShowResult> results;
  // No readiness was set, so the show is refused, but the caller still gets exactly one answer.
  unity().show(std::nullopt, [&](ShowResult r) { results.push_back(r); });
  rt.step();
  EXPECT_EQ(results, std::vector{ShowResult::Failed});
  EXPECT_FALSE(unity().showing());
}

TEST_F(UnityAdsNetworkTest, RequestsNameThePlacementAskedFor) {
  unity().initialize("game");
  unity().isReady();
  unity().isReady("rewardedVideo");
  // Recorded although nothing is ready. Calls made without a placement are recorded without
  // brackets.
  unity().show("rewardedVideo");
  std::vector<std::string> calls;
  for (const auto& c : rt.service<AdJournal>().calls()) calls.push_back(c.text());
  EXPECT_EQ(calls, (std::vector<std::string>{"UnityAds.initialize(game)", "UnityAds.isReady",
                                             "UnityAds.isReady(rewardedVideo)", "UnityAds.show(rewardedVideo)"}));
}

}  // namespace
}  // namespace sniper::sdk
