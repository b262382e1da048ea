#pragma once
// The ad networks as the mediation's lists name them, and the records of one ad slot. Member
// names are also the tokens of the remote ad configuration.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/named_enum.h"
#include "platform/engine/registry.h"

namespace sniper {

SNIPER_ENUM_FROM(MyInterstitialAdsMediation, EMPTY, -1, FACEBOOKINTERSTITIAL, UNITYADS, ADMOBINTERSTITIAL, APPLOVININTERSTITIAL, STARTAPPINTERSTITIAL, CHARTBOOST)

SNIPER_ENUM_FROM(MyRewardedVideoAdsMediation, EMPTY, -1, UNITYADSREWARDEDVIDEO, ADMOBREWARDEDVIDEO, FACEBOOKREWARDED)

SNIPER_ENUM_FROM(MyNativeAdsMediation, EMPTY, -1, FacebookNative, AdmobNative)

// Types a banner list that nothing fills or reads: banners always come from AdMob.
SNIPER_ENUM_FROM(MyBannerAdsMediation, EMPTY, -1, AdmobBanner, FacebookBanner, ApplovinBanner)

// A slot's label. Slot numbers are not these codes; no operation reads the label.
SNIPER_ENUM_FROM(AdsPlacement, None, -1, MainMenu, SelectionScene, FinalScene, OnSuccess, OnFailure, Gameplay, LoadingScene1, onReward)

// The member name of a code ("UNITYADS"), or "" for a code the enumeration does not have.
template <class E>
constexpr std::string_view memberName(E code) {
  for (const auto& [value, label] : enumNames(E{}))
    if (value == static_cast<int>(code)) return label;
  return {};
}

// The code whose member name is exactly `name`, among codes 0 and up; code 0 when none is.
template <class E>
constexpr E codeNamed(std::string_view name) {
  for (const auto& [value, label] : enumNames(E{}))
    if (value >= 0 && label == name) return static_cast<E>(value);
  return static_cast<E>(0);
}

// One code per name, in order (see codeNamed).
template <class E>
std::vector<E> codesNamed(const std::vector<std::string>& names) {
  std::vector<E> out;
  out.reserve(names.size());
  for (const std::string& n : names) out.push_back(codeNamed<E>(n));
  return out;
}

// ---- the holders of one slot's lists (an empty list is the absent list: nothing to try) ----

struct InterstitialAds {
  static constexpr const char* kRecordName = "InterstitialAds";
  std::vector<MyInterstitialAdsMediation> interstitialAndVideoDetails;
  static void bind(engine::RecordBuilder<InterstitialAds>& r) {
  using Self = InterstitialAds;
    r.field(SNIPER_M(interstitialAndVideoDetails));
  }
};

struct RewardedAds {
  static constexpr const char* kRecordName = "RewardedAds";
  std::vector<MyRewardedVideoAdsMediation> RewardedVideoDetails;
  static void bind(engine::RecordBuilder<RewardedAds>& r) {
  using Self = RewardedAds;
    r.field(SNIPER_M(RewardedVideoDetails));
  }
};

struct BannerAds {
  static constexpr const char* kRecordName = "BannerAds";
  std::vector<MyBannerAdsMediation> bannerDetail;  // never filled, never read
  static void bind(engine::RecordBuilder<BannerAds>& r) { using Self = BannerAds; r.field(SNIPER_M(bannerDetail)); }
};

struct NativeAds {
  static constexpr const char* kRecordName = "NativeAds";
  std::vector<MyNativeAdsMediation> NativeDetails;  // filled, never used to show anything
  static void bind(engine::RecordBuilder<NativeAds>& r) { using Self = NativeAds; r.field(SNIPER_M(NativeDetails)); }
};

// One ad slot.
struct AdScene {
  static constexpr const char* kRecordName = "AdScene";
  AdsPlacement placeholderName = AdsPlacement::None;
  InterstitialAds interstialScene;
  RewardedAds rewardedScene;
  BannerAds bannerScene;
  NativeAds nativeAdScene;
  static void bind(engine::RecordBuilder<AdScene>& r) {
  using Self = AdScene;
    r.field(SNIPER_M(placeholderName))
        .field(SNIPER_M(interstialScene))
        .field(SNIPER_M(rewardedScene))
        .field(SNIPER_M(bannerScene))
        .field(SNIPER_M(nativeAdScene));
  }
};

// The game's identifiers with each network. Entries of the 15-entry identifier array (and the
// stored keys "ID_<n>") that fill them: 0, 1, 2, 3, 4, 5, 6, 11, 12 as commented.
struct AdNetworkIDs {
  static constexpr const char* kRecordName = "AdNetworkIDs";
  std::string ChartboostAppID;             // 11
  std::string ChartboostAppSignature;      // 12
  std::string AdmobBannerAdUnitID;         // 2 (banners read "ID_2" instead)
  std::string AdmobInterstitialAdUnitID;   // 0
  std::string AdmobRewardedVideoAdUnitID;  // 1
  std::string AdmobNativeAdUnitID;         // 3
  std::string UnityadsAppID;               // 5
  std::string ApplovinID;                  // 4
  std::string StartappApplicationId;       // 6
  static void bind(engine::RecordBuilder<AdNetworkIDs>& r) {
  using Self = AdNetworkIDs;
    r.field(SNIPER_M(ChartboostAppID))
        .field(SNIPER_M(ChartboostAppSignature))
        .field(SNIPER_M(AdmobBannerAdUnitID))
        .field(SNIPER_M(AdmobInterstitialAdUnitID))
        .field(SNIPER_M(AdmobRewardedVideoAdUnitID))
        .field(SNIPER_M(AdmobNativeAdUnitID))
        .field(SNIPER_M(UnityadsAppID))
        .field(SNIPER_M(ApplovinID))
        .field(SNIPER_M(StartappApplicationId));
  }
};

// The identifier array handed over by the configuration: 15 entries, each present or absent
// (an empty string is present).
inline constexpr size_t kAdIdentifierCount = 15;
using AdIdentifiers = std::array<std::optional<std::string>, kAdIdentifierCount>;

// Positions in AdIdentifiers of the identifiers the mediation uses.
namespace ad_id {
inline constexpr size_t AdmobInterstitial = 0;
inline constexpr size_t AdmobRewarded = 1;
inline constexpr size_t AdmobBanner = 2;
inline constexpr size_t AdmobNative = 3;
inline constexpr size_t Applovin = 4;
inline constexpr size_t Unityads = 5;
inline constexpr size_t Startapp = 6;
inline constexpr size_t ChartboostAppID = 11;
inline constexpr size_t ChartboostAppSignature = 12;
}  // namespace ad_id

}  // namespace sniper
