#pragma once
// collectionsController: the collections screen. Each pack unlocks after a designer-set number
// of completed rewarded videos; unlocking writes 1 under the pack's PackID (a gun variant's
// texture name makes that variant owned in the shop). Pack 3 is the pack of all packs: it
// unlocks packs 0 to 3 together.
//
// Rules:
//   - Every completed video while the screen is enabled counts for the pack in `ad` (pack 0
//     before any request), whichever screen asked for it. The count lives in "Pack<i>".
//   - A gun collection ("AWP", "SVD", "Barrett" for packs 0 to 2, "All" for pack 3) is checked
//     on opening only when its own key is already set: three owned variants then show the pack
//     unlocked.
//   - A pack needing no video (AdsToWatch 0 or less) is logged and unlocks on the next video.
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sniper {

struct PackInfo {
  static constexpr const char* kRecordName = "PackInfo";
  std::string PackID;  // the key written 1 once the pack is unlocked
  int AdsToWatch = 0;
  engine::Ref<ui::Text> infoField;  // "count / AdsToWatch"
  engine::Ref<ui::Button> Btn;      // watch a video for this pack
  engine::Ref<engine::GameObject> unlocked;  // the unlocked badge
  static void bind(engine::RecordBuilder<PackInfo>& r);
};

class collectionsController : public engine::Component {
 public:
  static constexpr int kAllPacks = 3;  // the pack of all packs

  std::vector<PackInfo> Collection;
  int ad = 0;  // the pack the last video was asked for

  // Asks for a rewarded video toward pack `x`.
  void watchAnAd(int x);
  // A video completed: counts it toward the pack asked for, unlocking it at AdsToWatch.
  void rewardAfterAdd();

  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  static void bind(engine::TypeBuilder<collectionsController>& t);

 private:
  void checkGunCollections();
  void showUnlocked(size_t pack);
  void unlock(size_t pack);
  void showCount(const PackInfo& p, int count) const;
  std::string counterKey(size_t pack) const;
  std::string where() const;
};

}  // namespace sniper
