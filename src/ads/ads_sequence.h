#pragma once
// AdsSequence: the ad mediation, the game's single door to advertising. It holds five ad
// slots, each with an ordered list of networks, and asks one network after another until one
// shows an ad (a waterfall). It never grants a reward: when a rewarded video has been watched
// to the end it raises its completion event, and the screen that asked for the video grants
// what it recorded before asking.
//
// Usage, from any component:
//
//   if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowInterstitialAds(1);
//
//   // a screen that offers a rewarded video (slot 3 is the rewarded slot):
//   void onEnable() override {
//     AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &Shop::ifVideoWatched);
//   }
//   void onDisable() override {
//     AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &Shop::ifVideoWatched);
//   }
//   void watchVideo() { ad = 1; if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowRewardedAds(3); }
//
// Rules:
// - The first mediation created in a runtime becomes the shared instance, and its object (a
//   scene root) survives scene changes; a later copy destroys its own object. The instance is
//   never cleared, but one whose object is gone (a mediation below the root goes with its
//   scene) gives way to the next mediation created.
// - Until the configuration arrives (the Inspector*Init setters and AdsIdsInit, or the four
//   offline operations) every list is empty and every request tries nothing.
// - An answer of "shown" means only that an ad started. Networks report back in a later frame.
// - Slot numbers run from 0 to 4; any other is logged as an error and ignored.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network_types.h"
#include "ads/rewarded_video_event.h"
#include "platform/engine/registry.h"

namespace sniper {

class AdmobInit;
class AdmobrewardedInit;
class UnityInit;
class ApplovinInit;
class AdmobBanner;

class AdsSequence : public engine::Component {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int kRewardedSlot = 3;
  static constexpr const char* kUnityRewardedPlacement = "rewardedVideo";
  static constexpr int kOfflineInterstitialEntries = 4;

  // The shared instance of this runtime; empty until a mediation is created.
  static std::shared_ptr<AdsSequence>& instance(engine::Runtime& rt);
  // The completion event of this runtime (it exists whether or not a mediation does).
  static RewardedVideoEvent& onRewardedVideoAdCompletedEvent(engine::Runtime& rt);

  std::array<AdScene, kSlotCount> scenesArray;  // the slots
  AdNetworkIDs AdIdList;                        // the identifiers
  bool NoInternet = false;   // set by the configuration feed: offline when it started
  bool run = false;          // result of the interstitial attempt in progress
  bool runRewarded = false;  // result of the rewarded attempt in progress
  std::array<int, 10> sceneNumb{};  // per slot: -1 until its first interstitial request, then the slot
  std::array<int, 10> Sub_scene{};  // per slot: the list position tried last (the rotation cursor)
  std::shared_ptr<AdmobInit> admobInit;
  std::shared_ptr<AdmobrewardedInit> admobrewardedInit;
  std::shared_ptr<UnityInit> unityInit;
  std::shared_ptr<ApplovinInit> applovinInit;
  std::shared_ptr<AdmobBanner> admobBanner;
  bool SneAssign = false;  // true at the start of an interstitial request until the rotation step
  int k = 0;               // code of the interstitial entry being tried

  void onCreate() override;
  void onStart() override;

  // ---- configuration (the configuration feed) ----
  // Replaces slot `index`'s interstitial list: one entry per name, the code of the member so
  // named, code 0 for a name that matches none.
  void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
  // The same for slot `index`'s rewarded list.
  void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
  // The same for slot `index`'s native list.
  void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
  // Copies the identifiers, stores all 15 under "ID_0" to "ID_14" (absent as "") and sets up
  // each network whose identifier is present.
  void AdsIdsInit(const AdIdentifiers& id);
  // Offline: every slot gets 4 random interstitial codes from 0 to 4, each logged by name.
  void InspectorInterstitialAdsInit_Withoutnet();
  // Offline: the rewarded list becomes Unity Ads, AdMob, Facebook.
  void InspectorRewardAdsInit_Withoutnet();
  // Offline: the native list becomes Facebook, AdMob.
  void InspectorNativeAdsInit_Withoutnet();
  // Offline: the identifiers from the stored "ID_" keys; every network is set up.
  void AdsIdsInit_withoutNet();

  // ---- requests (the screens) ----
  // Interstitial waterfall over slot `S_no`'s list, starting one past the position tried last.
  void ShowInterstitialAds(int S_no);
  // Rewarded waterfall over slot `i`'s rewarded list, from its first entry; the network that
  // shows a video has none loaded afterwards until a refresh finds one.
  void ShowRewardedAds(int i);
  // 0: the fixed-size banner; 1: the top smart banner (ad unit from "ID_2"); else nothing.
  void ShowBannerAds(int i);
  // Removes both banners.
  void DestroyBannerAds();
  // Asks both rewarded networks to load a video (AdMob requests one when it has none) and sets
  // each availability flag to what the network holds now.
  void LoadRewarded();
  // No native ad is ever shown: both do nothing.
  void ShowNativeAds(int i);
  void NativeDestroy();
  // Raises the completion event (if anyone is subscribed). Called by the networks' adapters.
  void onRewardedVideoAdCompleted();

  static void bind(engine::TypeBuilder<AdsSequence>& t);

 private:
  bool validSlot(int slot, const char* operation) const;
  bool tryInterstitial(MyInterstitialAdsMediation code);
  bool tryRewarded(MyRewardedVideoAdsMediation code);
  void becomeInstanceOrLeave();
  void copyIdentifiers(const AdIdentifiers& id);
  void setUpNetworks(const AdIdentifiers& id);

  std::string objectPath_;  // for messages, also once the object is gone
};

}  // namespace sniper
