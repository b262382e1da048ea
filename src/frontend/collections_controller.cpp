/*
 * Counts completed rewarded videos toward packs and keeps each pack's widgets in step with the
 * saved progress. onStart draws the packs from the progress store; after that watchAnAd records
 * the chosen pack in `ad` and asks the mediation for a video, and the completion event brings
 * control to rewardAfterAdd, which reads `ad`, raises the stored count and either redraws it or
 * unlocks. A pack's position in Collection is its identity: it selects the counter key, the gun
 * collection and the special role of pack 3.
 */
#include "frontend/collections_controller.h"

#include <algorithm>

#include "ads/ads_sequence.h"
#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"
#include "state/saturating.h"
#include "state/screen.h"

namespace sniper {

namespace {

// The gun collections, by pack: a collection is complete when variants 0 to 2 are owned.
constexpr std::string_view kGunCollections[] = {"AWP", "SVD", "Barrett"};
constexpr std::string_view kAllCollections = "All";

}  // namespace

void PackInfo::bind(engine::RecordBuilder<PackInfo>& r) {
  using Self = PackInfo;
  r.field(SNIPER_M(PackID)).field(SNIPER_M(AdsToWatch)).field(SNIPER_M(infoField)).field(SNIPER_M(Btn)).field(SNIPER_M(unlocked));
}

std::string collectionsController::where() const { return gameObject().path() + ": collectionsController"; }

// The number is the position in Collection, so reordering the list hands saved counts to other
// packs.
std::string collectionsController::counterKey(size_t pack) const {
  return keys::numbered(keys::PackPrefix, static_cast<int>(pack));
}

// The event calls a pair once per subscription, so this needs the matching removal in onDisable:
// two live subscriptions would count one video twice.
void collectionsController::onEnable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).subscribe(*this, &collectionsController::rewardAfterAdd);
}

void collectionsController::onDisable() {
  AdsSequence::onRewardedVideoAdCompletedEvent(runtime()).unsubscribe(*this, &collectionsController::rewardAfterAdd);
}

void collectionsController::onStart() {
  store::ProgressStore& store = runtime().store();
  for (size_t i = 0; i < Collection.size(); ++i) {
    const PackInfo& p = Collection[i];
    if (p.PackID.empty()) runtime().log().error(where() + ".Collection[" + std::to_string(i) + "] has no PackID");
    if (p.AdsToWatch <= 0)
      runtime().log().error(where() + ".Collection[" + std::to_string(i) + "].AdsToWatch is " +
                            std::to_string(p.AdsToWatch) + "; the pack unlocks on the next video");
  }
  checkGunCollections();
  for (size_t i = 0; i < Collection.size(); ++i) {
    const PackInfo& p = Collection[i];
    // Any nonzero value counts as unlocked here, while the gun checks ask for exactly 1. A pack
    // with an empty PackID takes the count branch, since no unlock can be stored for it.
    if (!p.PackID.empty() && store.getInt(p.PackID) != 0) {
      showUnlocked(i);
    } else {
      showCount(p, store.getInt(counterKey(i), 0));
      screen::show(p.unlocked, false);
    }
  }
}

void collectionsController::checkGunCollections() {
  store::ProgressStore& store = runtime().store();
  for (size_t i = 0; i < std::size(kGunCollections); ++i) {
    const std::string_view key = kGunCollections[i];
    if (store.getInt(key) == 0) continue;
    bool complete = true;
    // For "AWP" this reads "AWP 0", "AWP 1" and "AWP 2"; a value other than 1 leaves the
    // collection incomplete.
    for (int v = 0; v < 3; ++v) complete = complete && store.getInt(std::string(key) + " " + std::to_string(v)) == 1;
    if (!complete) continue;
    store.setInt(key, 1);
    if (i < Collection.size()) showUnlocked(i);
  }
  // The range below spans the first three entries and showUnlocked takes index 3, so at least four
  // packs are needed.
  if (store.getInt(kAllCollections) == 0 || Collection.size() <= kAllPacks) return;
  const bool all = std::all_of(Collection.begin(), Collection.begin() + kAllPacks, [&](const PackInfo& p) {
    return !p.PackID.empty() && store.getInt(p.PackID) == 1;
  });
  if (!all) return;
  store.setInt(kAllCollections, 1);
  showUnlocked(kAllPacks);
}

void collectionsController::showCount(const PackInfo& p, int count) const {
  screen::write(p.infoField, std::to_string(count) + " / " + std::to_string(p.AdsToWatch));
}

void collectionsController::showUnlocked(size_t pack) {
  const PackInfo& p = Collection[pack];
  screen::show(p.unlocked, true);
  screen::setInteractable(p.Btn, false);
  screen::showObjectOf(p.Btn, false);
}

// With an empty PackID the unlock is shown but not saved, and the next start shows the count
// again.
void collectionsController::unlock(size_t pack) {
  const PackInfo& p = Collection[pack];
  if (!p.PackID.empty()) runtime().store().setInt(p.PackID, 1);
  showUnlocked(pack);
}

void collectionsController::watchAnAd(int x) {
  // Set before the request because rewardAfterAdd takes the pack from here; a later request
  // replaces it.
  ad = x;
  if (const auto& ads = AdsSequence::instance(runtime())) ads->ShowRewardedAds(AdsSequence::kRewardedSlot);
}

void collectionsController::rewardAfterAdd() {
  const PackInfo* p = screen::entry(Collection, ad);
  if (!p) {
    runtime().log().error(where() + ": the video was for pack " + std::to_string(ad) + ", which is not among the " +
                          std::to_string(Collection.size()) + " in Collection");
    return;
  }
  const size_t pack = static_cast<size_t>(ad);
  store::ProgressStore& store = runtime().store();
  // With AdsToWatch 3 and a stored 2, the count becomes 3, the test 3 < 3 fails and the pack
  // unlocks. With AdsToWatch 0 the first video gives 1, which unlocks at once.
  const int count = saturatingAdd(store.getInt(counterKey(pack), 0), 1);
  store.setInt(counterKey(pack), count);
  if (count < p->AdsToWatch) {
    showCount(*p, count);
  } else if (pack == kAllPacks) {
    // Index 3 was found in Collection, so packs 0 to 2 exist as well. Their own counters stay as
    // they are.
    for (size_t i = 0; i <= kAllPacks; ++i) unlock(i);
  } else {
    unlock(pack);
  }
}

void collectionsController::bind(engine::TypeBuilder<collectionsController>& t) {
  using Self = collectionsController;
  t.field(SNIPER_M(Collection)).state(SNIPER_M(ad)).op(SNIPER_M(watchAnAd)).op(SNIPER_M(rewardAfterAdd));
}

SNIPER_REGISTER_COMPONENT(collectionsController)

}  // namespace sniper
