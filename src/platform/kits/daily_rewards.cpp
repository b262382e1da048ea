/*
 * Works out the calendar afresh from the progress store and the device clock, so the component
 * caches neither the due day nor whether it is claimable. status() alone decides both; the claim,
 * the button and the tiles go by its answer. A claim writes the store first, then runs the
 * handlers, then redraws the panel. The per-frame update redraws when the clock reading or the
 * store's revision differs from the one last drawn.
 */
#include "platform/kits/daily_rewards.h"

#include <cstdio>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"

namespace sniper::kits {

namespace {

constexpr int64_t kDay = 24 * 60 * 60;

engine::DateTime dateOnly(engine::DateTime t) {
  t.hour = t.minute = t.second = 0;
  return t;
}

// Times are cut to midnight first, so two day numbers differ by calendar days: a claim late one
// evening and a look early next morning are 1 apart.
int64_t dayNumber(const engine::DateTime& t) { return engine::DeviceClock::toSeconds(dateOnly(t)) / kDay; }

std::string isoDate(const engine::DateTime& t) { return engine::DeviceClock::format(t).substr(0, 10); }

}  // namespace

void DailyReward::bind(engine::RecordBuilder<DailyReward>& r) {
  using Self = DailyReward;
  r.field(SNIPER_M(reward)).field(SNIPER_M(sprite));
}

void DailyRewardTile::bind(engine::RecordBuilder<DailyRewardTile>& r) {
  using Self = DailyRewardTile;
  r.field(SNIPER_M(claimed)).field(SNIPER_M(due)).field(SNIPER_M(amount)).field(SNIPER_M(locked)).field(SNIPER_M(picture));
}

void DailyRewards::reportOnce(const std::string& text) const {
  // One flag serves every message, because status() runs on each redraw and would flood the log.
  // After the first report the others stay silent too, until a claim clears the flag.
  if (reported_) return;
  reported_ = true;
  runtime().log().warning(gameObject().path() + ": DailyRewards " + text);
}

DailyRewards::Status DailyRewards::status() const {
  if (rewards_.empty()) {
    reportOnce("has no rewards; nothing can be claimed");
    return {0, false};
  }
  const store::ProgressStore& store = runtime().store();
  const std::string lastText = store.getString(kLastClaimKey);
  if (lastText.empty()) return {0, true};  // never claimed
  const auto last = engine::DeviceClock::parse(lastText);
  if (!last) {
    reportOnce("cannot read the stored claim date \"" + lastText.substr(0, 40) + "\"; the row starts again");
    return {0, true};
  }
  int next = store.getInt(kDayKey, 0);
  // The range check keeps the returned day a valid index, which claimPrize() relies on when it
  // reads rewards_.
  if (next < 0 || next >= static_cast<int>(rewards_.size())) {
    reportOnce("found the stored day " + std::to_string(next) + " outside its " + std::to_string(rewards_.size()) +
               " days; the row starts again");
    next = 0;
  }
  const int64_t days = dayNumber(runtime().clock().now()) - dayNumber(*last);
  if (days <= 0) return {next, false};  // claimed today, or the clock stands before the claim
  if (days == 1) return {next, true};
  return {0, true};  // a day was missed
}

std::string DailyRewards::countdown() const {
  const engine::DateTime now = runtime().clock().now();
  // Runs from 86400 at midnight down to 1. At 21:30:15 it is 86400 - 77415 = 8985, shown as
  // 02:29:45.
  const int left = static_cast<int>(kDay) - (now.hour * 3600 + now.minute * 60 + now.second);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60);
  return text;
}

bool DailyRewards::claimPrize() {
  const Status s = status();
  // An empty reward list is never claimable, so this return also guards the modulo by the list's
  // size below.
  if (!s.claimable) return false;
  store::ProgressStore& store = runtime().store();
  store.setString(kLastClaimKey, isoDate(runtime().clock().now()));
  // Wraps after the last day: with 7 rewards, claiming day 6 stores 0.
  store.setInt(kDayKey, (s.day + 1) % static_cast<int>(rewards_.size()));
  reported_ = false;
  const DailyReward reward = rewards_[static_cast<size_t>(s.day)];
  // Looping over a copy lets a handler add or remove handlers, itself included. One removed during
  // the round is still called in it.
  const auto snapshot = handlers_;
  for (const auto& entry : snapshot)
    runtime().guard(*this, "prize claimed", [&] { entry.second(s.day, reward); });
  refresh();
  return true;
}

int DailyRewards::onPrizeClaimed(PrizeClaimed handler) {
  handlers_.emplace_back(++nextHandler_, std::move(handler));
  return nextHandler_;
}

void DailyRewards::removePrizeClaimed(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void DailyRewards::onUpdate() {
  // shown_ starts empty and then equals no reading, so a first update without an earlier redraw
  // still draws.
  if (shown_ != Shown{runtime().clock().now(), runtime().store().revision()}) refresh();
}

void DailyRewards::refresh() const {
  shown_ = Shown{runtime().clock().now(), runtime().store().revision()};
  const Status s = status();
  if (ui::Text* t = countdownText_.get()) t->setText(s.claimable ? "Ready" : countdown());
  if (ui::Button* b = claimButton_.get()) b->setInteractable(s.claimable);
  for (size_t i = 0; i < tiles_.size(); ++i) {
    const DailyRewardTile& tile = tiles_[i];
    // With day 2 due next but not yet claimable, tiles 0 and 1 show as claimed and tiles from 2 on
    // as locked; once claimable, tile 2 changes from locked to due.
    if (engine::GameObject* o = tile.claimed.get()) o->setActive(static_cast<int>(i) < s.day);
    if (engine::GameObject* o = tile.due.get()) o->setActive(s.claimable && static_cast<int>(i) == s.day);
    if (engine::GameObject* o = tile.locked.get()) o->setActive(static_cast<int>(i) > s.day || (static_cast<int>(i) == s.day && !s.claimable));
    if (i >= rewards_.size()) continue;
    if (ui::Text* t = tile.amount.get()) t->setText(std::to_string(rewards_[i].reward));
    if (ui::Image* p = tile.picture.get()) p->setSprite(rewards_[i].sprite);
  }
}

void DailyRewards::bind(engine::TypeBuilder<DailyRewards>& t) {
  using Self = DailyRewards;
  t.field(SNIPER_M_(rewards))
      .field(SNIPER_M_(countdownText))
      .field(SNIPER_M_(claimButton))
      .field(SNIPER_M_(tiles))
      .op(SNIPER_M(claimPrize));
}

}  // namespace sniper::kits

SNIPER_REGISTER_COMPONENT_AS(sniper::kits::DailyRewards, "DailyRewards")
