/*
 * Turns a claimed calendar day into coins, for some days a gun variant, and the pop-up that tells
 * the player. While enabled, the panel keeps a listener on the calendar, whose notification leads
 * to OnClaimPrize. That pays first, then looks the day up in kGunDays to choose between the coin
 * texts and the variant's. Ownership is kept in the progress store under the variant's key, not in
 * the panel.
 */
#include "frontend/daily_reward_panel.h"

#include "frontend/inappurchase.h"
#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "state/screen.h"

namespace sniper {

namespace {

// The days that also give a gun variant: its ownership key and the name shown when the scene
// has no gun shop to take the variant's name from.
struct GunDay {
  int day;
  std::string_view key;
  std::string_view name;
  int coinPicture;  // the day whose picture shows the coins when the variant is owned already
};
constexpr GunDay kGunDays[] = {{2, "AWP 1", "Grimfrost", 3},
                               {4, "SVD 1", "Whisperwind", 3},
                               {6, "AWP 2", "Eternal Rest", 5},
                               {7, "Barrett 1", "Dawn Splitter", 5}};

constexpr std::string_view kCoinsHeading = "Congratulations!You've got ";
constexpr std::string_view kGunHeading = "Congratulations! You've got";

// The variant's name as the scene's gun shop sells it, so that both screens name it alike.
std::string variantName(engine::Runtime& rt, const GunDay& gun) {
  // The first texture named like the key supplies the name. GunTextures and GunName are read in
  // parallel up to the shorter one, so a variant without a name entry falls back to the table's
  // name.
  if (const auto* shop = rt.findObjectOfType<inappurchase>(true))
    for (const PlayerShop& kind : shop->PlayerData)
      for (size_t i = 0; i < kind.GunTextures.size() && i < kind.GunName.size(); ++i)
        if (kind.GunTextures[i] && kind.GunTextures[i]->name() == gun.key) return kind.GunName[i];
  return std::string(gun.name);
}

const GunDay* gunDay(int day) {
  for (const GunDay& g : kGunDays)
    if (g.day == day) return &g;
  return nullptr;
}

}  // namespace

void DailyRewardPanel::onEnable() {
  if (!dailyRewards) return;
  // Remembers the calendar that got the listener, so onDisable removes it from that one even if
  // `dailyRewards` points elsewhere by then.
  listening_ = dailyRewards;
  const engine::Ref<DailyRewardPanel> self = engine::refTo(*this);
  // The callback holds a Ref instead of `this`, so a call that arrives after the panel is gone
  // does nothing.
  listener_ = dailyRewards->onPrizeClaimed([self](int day, const kits::DailyReward&) {
    if (self) self->OnClaimPrize(day);
  });
}

void DailyRewardPanel::onDisable() {
  if (listening_) listening_->removePrizeClaimed(listener_);
  listening_ = nullptr;
}

void DailyRewardPanel::showPicture(int day) {
  // A day outside the list, or a missing calendar, leaves the current picture in place.
  const kits::DailyReward* r = dailyRewards ? screen::entry(dailyRewards->rewards(), day) : nullptr;
  if (r && imageReward) imageReward->setSprite(r->sprite);
}

void DailyRewardPanel::showCoins(const kits::DailyReward& r, std::string_view heading) {
  screen::write(textReward, std::string(heading));
  screen::write(textItem, std::to_string(r.reward) + " Coins");
}

void DailyRewardPanel::OnClaimPrize(int day) {
  const kits::DailyReward* r = dailyRewards ? screen::entry(dailyRewards->rewards(), day) : nullptr;
  // Checked before the pop-up opens or anything is paid, so an unknown day only leaves a log
  // entry.
  if (!r) {
    runtime().log().error(gameObject().path() + ": DailyRewardPanel has no reward for day " + std::to_string(day));
    return;
  }
  screen::show(panelReward, true);
  showPicture(day);
  // A negative amount skips the payment alone; the gun part below still runs.
  if (r->reward < 0) {
    runtime().log().error(gameObject().path() + ": the reward of day " + std::to_string(day) + " is negative; it pays nothing");
  } else {
    runtime().wallet().add(r->reward);
  }
  const GunDay* gun = gunDay(day);
  if (!gun) {
    showCoins(*r, kCoinsHeading);
    return;
  }
  store::ProgressStore& store = runtime().store();
  // The coins are already paid at this point, whether or not the variant is owned. The value must
  // be 1, as collectionsController's gun check counts nothing else: day 2 writes "AWP 1", one of
  // the three keys it reads for "AWP".
  if (store.getInt(gun->key) != 1) {
    store.setInt(gun->key, 1);
    screen::write(textReward, std::string(kGunHeading));
    screen::write(textItem, variantName(runtime(), *gun));
    gotGun = true;
    return;
  }
  if (day == 2) gotGun = false;
  else if (gotGun) return;  // the pop-up keeps the previous claim's texts
  showCoins(*r, kGunHeading);
  // Replaces the day's own picture set above: with "AWP 1" already owned, day 2 ends up showing
  // the picture of day 3.
  showPicture(gun->coinPicture);
}

void DailyRewardPanel::bind(engine::TypeBuilder<DailyRewardPanel>& t) {
  using Self = DailyRewardPanel;
  t.field(SNIPER_M(panelReward))
      .field(SNIPER_M(textReward))
      .field(SNIPER_M(textItem))
      .field(SNIPER_M(imageReward))
      .field(SNIPER_M(dailyRewards))
      .state(SNIPER_M(gotGun))
      .op(SNIPER_M(OnClaimPrize));
}

SNIPER_REGISTER_COMPONENT(DailyRewardPanel)

}  // namespace sniper
