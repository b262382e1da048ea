#pragma once
// DailyRewardPanel: what the game does when the player claims a day of the daily-reward
// calendar. Every claim pays the day's coins and shows the reward pop-up; days 2, 4, 6 and 7
// also give a gun variant for the shop, unless it is owned already, when the pop-up shows the
// coins instead.
//
// While enabled, the panel listens to its calendar's prize-claimed notification.
#include <string>
#include <string_view>

#include "platform/engine/registry.h"
#include "platform/kits/daily_rewards.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sniper {

class DailyRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panelReward;  // the reward pop-up
  engine::Ref<ui::Text> textReward;
  engine::Ref<ui::Text> textItem;
  engine::Ref<ui::Image> imageReward;
  engine::Ref<kits::DailyRewards> dailyRewards;
  bool gotGun = false;  // the last claim gave a gun variant

  // Pays and shows the prize of day `day` (0-based).
  void OnClaimPrize(int day);

  void onEnable() override;
  void onDisable() override;

  static void bind(engine::TypeBuilder<DailyRewardPanel>& t);

 private:
  void showCoins(const kits::DailyReward& r, std::string_view heading);
  void showPicture(int day);

  engine::Ref<kits::DailyRewards> listening_;
  int listener_ = 0;
};

}  // namespace sniper
