// The daily-reward calendar: one claim per calendar day, the row restarting after a missed
// day or its last day, its stored state, countdown and tiles.
#include "platform/kits/daily_rewards.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper::kits {
namespace {

using engine::DateTime;

class DailyRewardsTest : public ::testing::Test {
 public:
  // The directory comes before the runtime, which keeps its data there.
  testing::TempDir dir_;
  engine::Runtime rt_{{.dataDir = dir_.path()}};
  std::vector<std::pair<int, int>> claims_;  // day, reward

  // Builds the calendar with its countdown, claim button and three tiles, starts recording claims,
  // then runs one step so that the texts and tiles are up to date on return. A test sets the clock
  // and the stored state before calling it, as the calendar is to find them when it starts.
  DailyRewards& open(const char* rewards = "[{ reward: 10 }, { reward: 20 }, { reward: 30 }]") {
    const std::string scene = std::string(R"(
objects:
  - name: Calendar
    components:
      - type: DailyRewards
        rewards: )") + rewards + R"(
        countdownText: /Countdown
        claimButton: /Claim
        tiles:
          - { claimed: /T0/Claimed, due: /T0/Due, amount: /T0/Amount }
          - { claimed: /T1/Claimed, due: /T1/Due, amount: /T1/Amount }
          - { claimed: /T2/Claimed, due: /T2/Due, amount: /T2/Amount }
  - { name: Countdown, components: [{ type: Text }] }
  - { name: Claim, components: [{ type: Button }] }
  - { name: T0, children: [{ name: Claimed }, { name: Due }, { name: Amount, components: [{ type: Text }] }] }
  - { name: T1, children: [{ name: Claimed }, { name: Due }, { name: Amount, components: [{ type: Text }] }] }
  - { name: T2, children: [{ name: Claimed }, { name: Due }, { name: Amount, components: [{ type: Text }] }] }
)";
    for (auto& r : engine::SceneLoader(rt_).buildFrom(YAML::Load(scene), "calendar.yaml")) rt_.addRoot(std::move(r));
    DailyRewards& c = *rt_.findByPath("/Calendar")->getComponent<DailyRewards>();
    c.onPrizeClaimed([this](int day, const DailyReward& r) { claims_.emplace_back(day, r.reward); });
    rt_.step();
    return c;
  }
  // The step lets the calendar notice the new time before the test asks it anything.
  void at(DateTime t) {
    rt_.clock().set(t);
    rt_.step();
  }
  bool active(const std::string& path) { return rt_.findByPath(path)->activeInHierarchy(); }
  std::string text(const std::string& path) { return rt_.findByPath(path)->getComponent<ui::Text>()->text(); }
};

TEST_F(DailyRewardsTest, OneClaimPerCalendarDayOpeningAtMidnight) {
  // Half a minute before midnight, so that the countdown must read 00:00:30 after the claim, and a
  // date change 31 seconds later is enough to open the next prize. No 24 hours have to pass.
  rt_.clock().set({2026, 12, 23, 23, 59, 30});
  DailyRewards& c = open();
  EXPECT_TRUE(c.claimable());
  EXPECT_EQ(c.dueDay(), 0);
  EXPECT_TRUE(c.claimPrize());
  EXPECT_FALSE(c.claimPrize());
  EXPECT_EQ(claims_, (std::vector<std::pair<int, int>>{{0, 10}}));
  rt_.step();
  EXPECT_EQ(text("/Countdown"), "00:00:30");
  EXPECT_FALSE(rt_.findByPath("/Claim")->getComponent<ui::Button>()->interactable());
  EXPECT_EQ(c.dueDay(), 1);
  at({2026, 12, 24, 0, 0, 1});
  EXPECT_TRUE(c.claimable());
  EXPECT_TRUE(c.claimPrize());
  EXPECT_EQ(claims_.back(), (std::pair<int, int>{1, 20}));
  EXPECT_EQ(rt_.store().getString(DailyRewards::kLastClaimKey), "2026-12-24");
  // The stored number is the day due next, counted from 0: days 0 and 1 are claimed, so it is 2.
  EXPECT_EQ(rt_.store().getInt(DailyRewards::kDayKey), 2);
}

TEST_F(DailyRewardsTest, AMissedDayStartsTheRowAgain) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  DailyRewards& c = open();
  c.claimPrize();
  at({2026, 12, 24, 10, 0, 0});
  c.claimPrize();
  // The last claim was on the 24th and the 25th went by without one. Day 2 would have been due;
  // the row goes back to day 0 instead.
  at({2026, 12, 26, 10, 0, 0});
  EXPECT_TRUE(c.claimable());
  EXPECT_EQ(c.dueDay(), 0);
}

TEST_F(DailyRewardsTest, AfterTheLastDayTheRowStartsAgain) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  DailyRewards& c = open();
  // Three rewards and four claims on the 23rd to the 26th give days 0, 1, 2 and then 0 again.
  for (int d = 0; d < 4; ++d) {
    at({2026, 12, 23 + d, 10, 0, 0});
    ASSERT_TRUE(c.claimPrize()) << d;
  }
  EXPECT_EQ(claims_.back().first, 0);
}

// A clock set back is not a missed day: with the last claim on the 23rd and today the 20th, the
// row neither goes on nor starts again, and claiming is refused.
TEST_F(DailyRewardsTest, NoPrizeIsDueWhileTheClockStandsBeforeTheLastClaim) {
  rt_.store().setString(DailyRewards::kLastClaimKey, "2026-12-23");
  rt_.store().setInt(DailyRewards::kDayKey, 1);
  rt_.clock().set({2026, 12, 20, 10, 0, 0});
  DailyRewards& c = open();
  EXPECT_FALSE(c.claimable());
  EXPECT_FALSE(c.claimPrize());
}

using ::sniper::testing::PrintTo;  // cases print as their names

// A stored claim date and next day that can't both be taken as they stand.
struct StoredCase {
  const char* name;
  const char* last;
  int day;
};

class DailyRewardsStoredTest : public DailyRewardsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DailyRewardsStoredTest, UnreadableStateStartsTheRowAgainAndIsLogged) {
  rt_.store().setString(DailyRewards::kLastClaimKey, GetParam().last);
  rt_.store().setInt(DailyRewards::kDayKey, GetParam().day);
  // The day after the stored 23rd, so a date that is read properly would let the row go on. In the
  // two cases with a good date the day number alone is what sends it back to day 0.
  rt_.clock().set({2026, 12, 24, 10, 0, 0});
  DailyRewards& c = open();
  EXPECT_TRUE(c.claimable());
  EXPECT_EQ(c.dueDay(), 0);
  EXPECT_TRUE(rt_.log().contains("the row starts again"));
}

// The huge day is the largest 32-bit int, where even adding 1 would overflow.
INSTANTIATE_TEST_SUITE_P(Stored, DailyRewardsStoredTest,
                         ::testing::Values(StoredCase{"DateInAnotherForm", "23/12/2026", 1},
                                           StoredCase{"NegativeDay", "2026-12-23", -4},
                                           StoredCase{"HugeDay", "2026-12-23", 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored day of 2 with yesterday's claim means that tiles 0 and 1 are claimed and tile 2 is due.
// Nothing is claimed in this test, so the tiles are drawn from the stored state alone.
TEST_F(DailyRewardsTest, TheTilesShowTheClaimedDaysAndTheDueOne) {
  rt_.store().setString(DailyRewards::kLastClaimKey, "2026-12-23");
  rt_.store().setInt(DailyRewards::kDayKey, 2);
  rt_.clock().set({2026, 12, 24, 10, 0, 0});
  open();
  EXPECT_TRUE(active("/T0/Claimed"));
  EXPECT_TRUE(active("/T1/Claimed"));
  EXPECT_FALSE(active("/T2/Claimed"));
  EXPECT_TRUE(active("/T2/Due"));
  EXPECT_FALSE(active("/T1/Due"));
  EXPECT_EQ(text("/T2/Amount"), "30");
  EXPECT_EQ(text("/Countdown"), "Ready");
}

// An idle calendar writes nothing: its texts are written again when the clock reaches another
// second or the store is written, not every frame.
TEST_F(DailyRewardsTest, TextsAreWrittenAgainOnlyWhenTheSecondOrTheStoreMoves) {
  rt_.store().setString(DailyRewards::kLastClaimKey, "2026-12-24");  // claimed today
  rt_.clock().set({2026, 12, 24, 10, 0, 0});
  open();
  ui::Text& countdown = *rt_.findByPath("/Countdown")->getComponent<ui::Text>();
  // From 10:00 to midnight is 14 hours.
  ASSERT_EQ(countdown.text(), "14:00:00");
  // A marker the calendar would never write itself: as long as it stands, the text has not been
  // written again.
  countdown.setText("untouched");
  rt_.step();  // the same second
  EXPECT_EQ(countdown.text(), "untouched");
  // Sixty frames make one second, so the countdown drops by one and the marker is gone.
  rt_.runFrames(60);
  EXPECT_EQ(countdown.text(), "13:59:59");
  countdown.setText("untouched");
  // Moving the last claim to yesterday makes today's prize due, and the next step shows it without
  // waiting for the second to change.
  rt_.store().setString(DailyRewards::kLastClaimKey, "2026-12-23");
  rt_.step();
  EXPECT_EQ(countdown.text(), "Ready");
}

// An empty list leaves no day to pay out, so the claim returns false, no handler is called and the
// log says why.
TEST_F(DailyRewardsTest, ACalendarWithoutRewardsHasNothingToClaim) {
  DailyRewards& c = open("[]");
  EXPECT_FALSE(c.claimPrize());
  EXPECT_TRUE(claims_.empty());
  EXPECT_TRUE(rt_.log().contains("has no rewards"));
}

TEST_F(DailyRewardsTest, ARemovedHandlerHearsNothing) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  DailyRewards& c = open();
  int heard = 0;
  // The id returned on adding a handler is what removes it again. The fixture's own handler stays,
  // and its one recorded claim shows that the prize was really paid while the removed handler
  // heard nothing.
  const int id = c.onPrizeClaimed([&](int, const DailyReward&) { ++heard; });
  c.removePrizeClaimed(id);
  c.claimPrize();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(claims_.size(), 1u);
}

TEST(DailyRewardsTiles, ATilesPictureShowsItsDaysSprite) {
  testing::TempDir dir;
  engine::Runtime rt{{.dataDir = dir.path()}};
  // The sprites are added before the scene is built, because the rewards refer to them by name.
  for (const char* name : {"Coins", "Gun"}) rt.assets().add(std::make_shared<media::Sprite>(name));
  // Tile and reward are matched by position, so /T0 gets the first sprite and /T1 the second.
  // These tiles name a picture and nothing else: the claimed, due and amount parts may be left
  // out.
  const char* scene = R"(
objects:
  - name: Calendar
    components:
      - type: DailyRewards
        rewards: [{ reward: 10, sprite: Coins }, { reward: 20, sprite: Gun }]
        tiles: [{ picture: /T0 }, { picture: /T1 }]
  - { name: T0, components: [{ type: Image }] }
  - { name: T1, components: [{ type: Image }] }
)";
  for (auto& r : engine::SceneLoader(rt).buildFrom(YAML::Load(scene), "calendar.yaml")) rt.addRoot(std::move(r));
  rt.step();
  const auto sprite = [&](const char* path) { return rt.findByPath(path)->getComponent<ui::Image>()->sprite()->name(); };
  EXPECT_EQ(sprite("/T0"), "Coins");
  EXPECT_EQ(sprite("/T1"), "Gun");
}

}  // namespace
}  // namespace sniper::kits
