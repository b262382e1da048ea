#pragma once
// A runtime with a live mediation on a root object "AdsManager", past its first frame, and
// the stand-in networks it talks to. `configure()` sets every network up with known ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_sequence.h"
#include "platform/engine/runtime.h"
#include "platform/sdk/ad_journal.h"
#include "platform/sdk/admob_network.h"
#include "platform/sdk/applovin_network.h"
#include "platform/sdk/unity_ads_network.h"
#include "support/temp_dir.h"

namespace sniper::testing {

// Counts the completion events it hears while enabled.
class RewardProbe : public engine::Component {
 public:
  int heard = 0;
  void onEnable() override {
    AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &RewardProbe::videoWatched);
  }
  void onDisable() override {
    AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &RewardProbe::videoWatched);
  }
  void videoWatched() { ++heard; }
};

class AdsFixture : public ::testing::Test {
 protected:
  static inline const std::string kInterstitialUnit = "int-unit";
  static inline const std::string kRewardedUnit = "rew-unit";
  static inline const std::string kUnityGame = "unity-game";
  static inline const std::string kApplovinKey = "applovin-key";

  AdsFixture() : rt({.dataDir = dir.path()}), ads(rt.createObject("AdsManager").addComponent<AdsSequence>()) {
    rt.step();  // the mediation's first frame
  }

  // Sets up AdMob (interstitial, rewarded), Unity Ads and AppLovin, and lets a frame pass.
  void configure() {
    AdIdentifiers id;
    id[ad_id::AdmobInterstitial] = kInterstitialUnit;
    id[ad_id::AdmobRewarded] = kRewardedUnit;
    id[ad_id::Unityads] = kUnityGame;
    id[ad_id::Applovin] = kApplovinKey;
    ads.AdsIdsInit(id);
    rt.step();
  }

  // The requests recorded since the previous call.
  std::vector<std::string> requests() {
    std::vector<std::string> out = journal().since(seen_);
    seen_ = journal().total();
    return out;
  }
  void forgetRequests() { seen_ = journal().total(); }

  sdk::AdJournal& journal() { return rt.service<sdk::AdJournal>(); }
  sdk::AdmobNetwork& admob() { return rt.service<sdk::AdmobNetwork>(); }
  sdk::UnityAdsNetwork& unity() { return rt.service<sdk::UnityAdsNetwork>(); }
  sdk::AppLovinNetwork& applovin() { return rt.service<sdk::AppLovinNetwork>(); }
  RewardedVideoEvent& completed() { return AdsSequence::onRewardedVideoAdCompletedEvent(rt); }
  RewardProbe& probe() { return rt.createObject("Screen").addComponent<RewardProbe>(); }

  TempDir dir;
  engine::Runtime rt;
  AdsSequence& ads;

 private:
  size_t seen_ = 0;
};

}  // namespace sniper::testing
