#pragma once
// DailyRewards: the daily-reward calendar. One prize per consecutive day of play, claimed once
// per calendar day of the device clock; the next claim opens at local midnight. A day missed
// starts the row again at day 0, and after the last day of the list the row starts again too.
// The state (the day due next and the date of the last claim, "YYYY-MM-DD") lives in the
// progress store under "DailyRewardsDay" and "DailyRewardsLastClaim".
//
// The game learns of a claim through the prize-claimed notification, with the claimed day's
// index and its reward record; the calendar itself pays nothing.
//
//   const int id = calendar.onPrizeClaimed([this](int day, const kits::DailyReward&) { OnClaimPrize(day); });
//   ...
//   calendar.removePrizeClaimed(id);
//
// Rules:
//   - While the device clock stands before the last claim's date, no prize is due.
//   - A stored day outside the list, or a stored date that cannot be read, is logged once and
//     starts the row again at day 0.
//   - The countdown text reads "HH:MM:SS" to the next claim, or "Ready" while one is due.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/device_clock.h"
#include "platform/engine/registry.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sniper::kits {

// One day's prize: coins and a picture.
struct DailyReward {
  static constexpr const char* kRecordName = "DailyReward";
  int reward = 0;
  std::shared_ptr<media::Sprite> sprite;
  static void bind(engine::RecordBuilder<DailyReward>& r);
};

// One day's tile on the calendar panel.
struct DailyRewardTile {
  static constexpr const char* kRecordName = "DailyRewardTile";
  engine::Ref<engine::GameObject> claimed;  // shown for the days of this row already claimed
  engine::Ref<engine::GameObject> due;      // shown on the day that can be claimed now
  engine::Ref<ui::Text> amount;             // the day's coins
  engine::Ref<engine::GameObject> locked;   // shown on the days that cannot be claimed yet
  engine::Ref<ui::Image> picture;           // optional: shows the day's sprite
  static void bind(engine::RecordBuilder<DailyRewardTile>& r);
};

class DailyRewards : public engine::Component {
 public:
  static constexpr std::string_view kDayKey = "DailyRewardsDay";
  static constexpr std::string_view kLastClaimKey = "DailyRewardsLastClaim";
  using PrizeClaimed = std::function<void(int day, const DailyReward& reward)>;

  static void bind(engine::TypeBuilder<DailyRewards>& t);

  const std::vector<DailyReward>& rewards() const { return rewards_; }
  // The day whose prize is due (or due next), 0-based.
  int dueDay() const { return status().day; }
  // Whether that prize can be claimed now.
  bool claimable() const { return status().claimable; }
  // "HH:MM:SS" to the next local midnight.
  std::string countdown() const;

  // Claims the due prize and notifies; returns false (and does nothing) when none is due.
  bool claimPrize();
  // Adds a prize-claimed handler; returns its id for removal.
  int onPrizeClaimed(PrizeClaimed handler);
  void removePrizeClaimed(int id);

  void onStart() override { refresh(); }
  void onEnable() override { refresh(); }
  // Refreshes once the clock has reached another second or the store has been written.
  void onUpdate() override;

 private:
  struct Status {
    int day = 0;
    bool claimable = false;
  };
  Status status() const;
  void refresh() const;
  void reportOnce(const std::string& text) const;

  std::vector<DailyReward> rewards_;
  engine::Ref<ui::Text> countdownText_;
  engine::Ref<ui::Button> claimButton_;
  std::vector<DailyRewardTile> tiles_;
  std::vector<std::pair<int, PrizeClaimed>> handlers_;
  int nextHandler_ = 0;
  mutable bool reported_ = false;
  struct Shown {
    engine::DateTime at;
    uint64_t revision = 0;
    bool operator==(const Shown&) const = default;
  };
  mutable std::optional<Shown> shown_;  // what the texts were last written from
};

}  // namespace sniper::kits
