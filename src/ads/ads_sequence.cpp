#include "ads/ads_sequence.h"

#include "ads/admob_banner.h"
#include "ads/admob_init.h"
#include "ads/admobrewarded_init.h"
#include "ads/applovin_init.h"
#include "ads/rewarded_availability.h"
#include "ads/unity_init.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"

namespace sniper {

namespace {
// The identifier entries that the offline set-up reads back from the store.
constexpr std::array<size_t, 9> kStoredIdentifiers = {
    ad_id::AdmobInterstitial, ad_id::AdmobRewarded,   ad_id::AdmobBanner,
    ad_id::AdmobNative,       ad_id::Applovin,        ad_id::Unityads,
    ad_id::Startapp,          ad_id::ChartboostAppID, ad_id::ChartboostAppSignature,
};

// AdsIdsInit, AdsIdsInit_withoutNet and ShowBannerAds all build their keys here, which keeps what
// is written and what is read in step.
std::string idKey(size_t index) { return keys::numbered(keys::IDPrefix, static_cast<int>(index)); }
}  // namespace

// Returns the holder itself by reference, so becomeInstanceOrLeave can assign to it. It may be
// null or hold a destroyed mediation.
std::shared_ptr<AdsSequence>& AdsSequence::instance(engine::Runtime& rt) {
  return engine::sharedInstance<AdsSequence>(rt);
}

RewardedVideoEvent& AdsSequence::onRewardedVideoAdCompletedEvent(engine::Runtime& rt) {
  return rt.service<RewardedVideoEvent>();
}

// ---- life ----

void AdsSequence::onCreate() {
  // Taken before becomeInstanceOrLeave, whose error message uses it.
  objectPath_ = gameObject().path();
  becomeInstanceOrLeave();
  sceneNumb.fill(0);
  Sub_scene.fill(0);
  // Made at once rather than on the first frame, so that a configuration arriving early meets
  // networks that exist.
  engine::Runtime& rt = runtime();
  admobInit = std::make_shared<AdmobInit>(rt);
  admobrewardedInit = std::make_shared<AdmobrewardedInit>(rt);
  unityInit = std::make_shared<UnityInit>(rt);
  applovinInit = std::make_shared<ApplovinInit>(rt, gameObject().name());
  admobBanner = std::make_shared<AdmobBanner>(rt);
}

void AdsSequence::becomeInstanceOrLeave() {
  auto& shared = instance(runtime());
  // An instance whose object went (with its scene, when it was not a root) gives way: were it
  // kept, every later mediation would remove itself and the run would have no ads.
  if (shared && !shared->destroyed()) {
    runtime().destroy(gameObject());
    return;
  }
  // This strong reference keeps the component in memory after its object is gone, which is why the
  // test above asks destroyed() and not only for null.
  shared = std::static_pointer_cast<AdsSequence>(shared_from_this());
  if (gameObject().parent())
    runtime().log().error("AdsSequence on " + objectPath_ +
                          ": the mediation is not a scene root object, so it will not survive scene changes");
  else
    gameObject().setSurvivesSceneChange(true);
}

void AdsSequence::onStart() {
  if (instance(runtime()).get() != this) return;  // a later copy, on its way out
  // -1 equals no slot number, so a slot's first interstitial request skips the rotation step and
  // begins at list position 0.
  sceneNumb.fill(-1);
  Sub_scene.fill(-1);
  runtime().log().info("Start");
}

// Has to pass before a caller's slot number indexes scenesArray, sceneNumb or Sub_scene.
// `operation` only names the caller in the log.
bool AdsSequence::validSlot(int slot, const char* operation) const {
  if (slot >= 0 && slot < kSlotCount) return true;
  runtime().log().error("AdsSequence on " + objectPath_ + ": " + operation + " got ad slot " + std::to_string(slot) +
                        ", outside 0 to 4; ignored");
  return false;
}

// ---- configuration ----

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
  // Replaces the slot's list; the order of the names is the order of the tries. A name the
  // enumeration lacks becomes code 0, FACEBOOKINTERSTITIAL, which tryInterstitial then sends to
  // AdMob.
  if (validSlot(index, "InspectorInterstitialAdsInit"))
    scenesArray[index].interstialScene.interstitialAndVideoDetails = codesNamed<MyInterstitialAdsMediation>(adsName);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
  // Here an unknown name also becomes code 0, which is UNITYADSREWARDEDVIDEO, so it results in a
  // try at Unity.
  if (validSlot(index, "InspectorRewardAdsInit"))
    scenesArray[index].rewardedScene.RewardedVideoDetails = codesNamed<MyRewardedVideoAdsMediation>(adsName);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
  if (validSlot(index, "InspectorNativeAdsInit"))
    scenesArray[index].nativeAdScene.NativeDetails = codesNamed<MyNativeAdsMediation>(adsName);
}

void AdsSequence::AdsIdsInit(const AdIdentifiers& id) {
  copyIdentifiers(id);
  auto& store = runtime().store();
  // Writes all 15 entries, with "" for an absent one, so no identifier from an earlier
  // configuration survives in the store.
  for (size_t n = 0; n < id.size(); ++n) store.setString(idKey(n), id[n].value_or(""));
  setUpNetworks(id);
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
  // Every slot gets its own draw. Draws are independent, so a network may appear twice in a list
  // and then gets two turns.
  for (AdScene& slot : scenesArray) {
    std::vector<MyInterstitialAdsMediation> list;
    for (int e = 0; e < kOfflineInterstitialEntries; ++e) {
      // Codes 0 to 4: never CHARTBOOST.
      const auto code = static_cast<MyInterstitialAdsMediation>(runtime().random().range(0, 5));
      runtime().log().info(std::string(memberName(code)));
      list.push_back(code);
    }
    slot.interstialScene.interstitialAndVideoDetails = std::move(list);
  }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
  using enum MyRewardedVideoAdsMediation;
  // Only this slot gets a list; the others keep theirs, and ShowRewardedAds does nothing for a
  // slot whose list is empty.
  scenesArray[kRewardedSlot].rewardedScene.RewardedVideoDetails = {UNITYADSREWARDEDVIDEO, ADMOBREWARDEDVIDEO,
                                                                   FACEBOOKREWARDED};
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
  using enum MyNativeAdsMediation;
  scenesArray[kRewardedSlot].nativeAdScene.NativeDetails = {FacebookNative, AdmobNative};
}

void AdsSequence::AdsIdsInit_withoutNet() {
  AdIdentifiers id;
  auto& store = runtime().store();
  // Assigning a string makes the entry present even when the text is empty, so offline all four
  // adapters in setUpNetworks are initialized, whereas online an absent identifier skips its
  // adapter.
  for (size_t n : kStoredIdentifiers) id[n] = store.getString(idKey(n));
  copyIdentifiers(id);
  setUpNetworks(id);
}

// Absent and empty both become "" in AdIdList. That difference decides what setUpNetworks does, so
// it is given the array and not this record.
void AdsSequence::copyIdentifiers(const AdIdentifiers& id) {
  AdIdList.AdmobInterstitialAdUnitID = id[ad_id::AdmobInterstitial].value_or("");
  AdIdList.AdmobRewardedVideoAdUnitID = id[ad_id::AdmobRewarded].value_or("");
  AdIdList.AdmobBannerAdUnitID = id[ad_id::AdmobBanner].value_or("");
  AdIdList.AdmobNativeAdUnitID = id[ad_id::AdmobNative].value_or("");
  AdIdList.ApplovinID = id[ad_id::Applovin].value_or("");
  AdIdList.UnityadsAppID = id[ad_id::Unityads].value_or("");
  AdIdList.StartappApplicationId = id[ad_id::Startapp].value_or("");
  AdIdList.ChartboostAppID = id[ad_id::ChartboostAppID].value_or("");
  AdIdList.ChartboostAppSignature = id[ad_id::ChartboostAppSignature].value_or("");
}

// Present means not absent: an empty identifier still sets its network up.
void AdsSequence::setUpNetworks(const AdIdentifiers& id) {
  // onCreate makes the adapters together, so this one pointer stands for all of them; the show
  // requests and LoadRewarded rely on the same check.
  if (!admobInit) return;  // never created: nothing to set up
  if (const auto& unit = id[ad_id::AdmobInterstitial]) admobInit->RequestInterstitial(*unit);
  if (const auto& unit = id[ad_id::AdmobRewarded]) admobrewardedInit->initialize(*unit);
  if (const auto& game = id[ad_id::Unityads]) unityInit->initialize(*game);
  if (const auto& key = id[ad_id::Applovin]) applovinInit->initialize(*key);
}

// ---- requests ----

bool AdsSequence::tryInterstitial(MyInterstitialAdsMediation code) {
  // True ends the caller's walk through the list; false sends it on to the next entry.
  switch (code) {
    case MyInterstitialAdsMediation::UNITYADS: return unityInit->Show();
    case MyInterstitialAdsMediation::APPLOVININTERSTITIAL: return applovinInit->ShowInterstitial();
    case MyInterstitialAdsMediation::STARTAPPINTERSTITIAL: return false;  // no adapter
    default: return admobInit->ShowAdmob();  // also Facebook, Chartboost and unknown codes
  }
}

bool AdsSequence::tryRewarded(MyRewardedVideoAdsMediation code) {
  switch (code) {
    case MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO: return unityInit->ShowRewardedAd(kUnityRewardedPlacement);
    case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO: return admobrewardedInit->ShowAdmob();
    default: return false;  // Facebook and unknown codes have no adapter
  }
}

void AdsSequence::ShowInterstitialAds(int S_no) {
  if (!admobInit || !validSlot(S_no, "ShowInterstitialAds")) return;
  // A copy: the list may be replaced while networks are asked.
  const std::vector<MyInterstitialAdsMediation> list = scenesArray[S_no].interstialScene.interstitialAndVideoDetails;
  const int length = static_cast<int>(list.size());
  if (length == 0) return;
  SneAssign = true;
  int p = 0;
  // With three entries and position 1 tried last, a request starts at 2. If that fails, p becomes
  // 3 and the request ends without trying 0 or 1; the next one computes 2 + 1 = 3, which is out of
  // range, and starts at 0.
  while (p < length) {
    run = false;
    // Taken at most once per request, since SneAssign is cleared inside. On a slot's first request
    // the mark is missing until the first pass sets it, so the second pass comes here and lands on
    // 0 + 1 = 1, the position ++p had already reached.
    if (sceneNumb[S_no] == S_no && SneAssign) {
      // The rotation step: one past the position tried last, wrapping only here. A cursor left
      // outside a list that has since been replaced by a shorter one wraps too.
      const int next = Sub_scene[S_no] + 1;
      Sub_scene[S_no] = next >= 0 && next < length ? next : 0;
      p = Sub_scene[S_no];
      SneAssign = false;
    }
    k = static_cast<int>(list[p]);
    sceneNumb[S_no] = S_no;
    // Stored before the network is asked, so the next request moves past this position whether or
    // not an ad was shown.
    Sub_scene[S_no] = p;
    run = tryInterstitial(list[p]);
    if (run) break;
    ++p;
  }
}

void AdsSequence::ShowRewardedAds(int i) {
  if (!admobInit || !validSlot(i, "ShowRewardedAds")) return;
  const std::vector<MyRewardedVideoAdsMediation> list = scenesArray[i].rewardedScene.RewardedVideoDetails;
  for (const MyRewardedVideoAdsMediation code : list) {
    runRewarded = false;
    runRewarded = tryRewarded(code);
    if (!runRewarded) continue;
    // The video shown is used up: its network has none loaded until a refresh finds one.
    auto& flags = runtime().service<RewardedAvailability>();
    (code == MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO ? flags.UnityRewardLoaded : flags.AdmobRewardLoaded) = false;
    break;
  }
}

void AdsSequence::ShowBannerAds(int i) {
  // `i` picks the kind of banner, not an ad slot: 0 is the fixed-size one, 1 the smart one at the
  // top. Other values are ignored without a log line.
  if (!admobBanner || (i != 0 && i != 1)) return;
  // Read from the store rather than AdIdList, so an identifier saved by an earlier run works
  // before this run has been configured.
  const std::string unit = runtime().store().getString(idKey(ad_id::AdmobBanner));
  if (i == 0) {
    runtime().log().info(unit);
    admobBanner->RequestBanner(unit);
  } else {
    admobBanner->RequestBannerLoding(unit);
  }
}

void AdsSequence::DestroyBannerAds() {
  if (admobBanner) admobBanner->DestroyBanner();
}

// Every refresh asks both networks, loaded or not, so the flags follow what the networks hold
// (a loaded video can be used up or expire) and never stay true on their own.
void AdsSequence::LoadRewarded() {
  if (!admobInit) return;
  unityInit->Loadreward();
  admobrewardedInit->Loadreward();
}

// The body is empty, but bind lists the operation, so it can be removed only together with that
// entry.
void AdsSequence::ShowNativeAds(int) {}

void AdsSequence::NativeDestroy() {}

// The event is a service of the runtime and not a member, so listeners need not subscribe again
// when another mediation takes over.
void AdsSequence::onRewardedVideoAdCompleted() { onRewardedVideoAdCompletedEvent(runtime()).raise(); }

void AdsSequence::bind(engine::TypeBuilder<AdsSequence>& t) {
  using Self = AdsSequence;
  t.field(SNIPER_M(scenesArray))
      .field(SNIPER_M(AdIdList))
      .state(SNIPER_M(NoInternet))
      .state(SNIPER_M(run))
      .state(SNIPER_M(runRewarded))
      .state(SNIPER_M(sceneNumb))
      .state(SNIPER_M(Sub_scene))
      .state(SNIPER_M(SneAssign))
      .state(SNIPER_M(k))
      .op(SNIPER_M(InspectorInterstitialAdsInit_Withoutnet))
      .op(SNIPER_M(InspectorRewardAdsInit_Withoutnet))
      .op(SNIPER_M(InspectorNativeAdsInit_Withoutnet))
      .op(SNIPER_M(AdsIdsInit_withoutNet))
      .op(SNIPER_M(ShowInterstitialAds))
      .op(SNIPER_M(ShowRewardedAds))
      .op(SNIPER_M(ShowBannerAds))
      .op(SNIPER_M(DestroyBannerAds))
      .op(SNIPER_M(LoadRewarded))
      .op(SNIPER_M(ShowNativeAds))
      .op(SNIPER_M(NativeDestroy))
      .op(SNIPER_M(onRewardedVideoAdCompleted));
}

SNIPER_REGISTER_COMPONENT(AdsSequence)

}  // namespace sniper
