#pragma once
// PrizeDueMark: shows its mark (a badge on the menu's calendar button) while the daily-reward
// calendar has a prize to claim, so a player sees there is one without opening it. It lives on
// an object that stays shown; the calendar it watches may be hidden.
//
//   - { type: PrizeDueMark, calendar: /Canvas/DailyReward#DailyRewards, mark: /Canvas/MainPanel/DailyRewardBtn/Due }
#include "platform/engine/registry.h"
#include "platform/kits/daily_rewards.h"

namespace sniper::kits {

class PrizeDueMark : public engine::Component {
 public:
  static void bind(engine::TypeBuilder<PrizeDueMark>& t);

  void onUpdate() override;

 private:
  engine::Ref<DailyRewards> calendar_;
  engine::Ref<engine::GameObject> mark_;
};

}  // namespace sniper::kits
