// The daily-reward panel's claims: coins every day, a gun variant on four days, and the coins
// shown instead when that variant is owned already.
#include "frontend/daily_reward_panel.h"

#include "frontend/screen_fixture.h"
#include "platform/media/sprite.h"
#include "support/case_printer.h"

namespace sniper {
namespace {

// Day i pays 100 * (i + 1) coins and shows sprite "Day<i>"; ten days.
std::string panelScene() {
  std::string rewards;
  // The separator goes before every entry but the first: i = 0 adds { reward: 100, sprite: Day0 },
  // and i = 9 adds a comma and { reward: 1000, sprite: Day9 }.
  for (int i = 0; i < 10; ++i)
    rewards += (i ? ", " : "") + std::string("{ reward: ") + std::to_string(100 * (i + 1)) + ", sprite: Day" + std::to_string(i) + " }";
  return R"(
objects:
  - name: Calendar
    components: [{ type: DailyRewards, rewards: [)" + rewards + R"(] }]
  - name: Panel
    components:
      - { type: DailyRewardPanel, panelReward: /Popup, textReward: /Popup/Heading, textItem: /Popup/Item, imageReward: /Popup/Picture, dailyRewards: /Calendar }
  - name: Popup
    active: false
    children:
      - { name: Heading, components: [{ type: Text }] }
      - { name: Item, components: [{ type: Text }] }
      - { name: Picture, components: [{ type: Image }] }
)";
}

class DailyRewardPanelTest : public testing::ScreenTest {
 public:
  // Sprites are registered before the scene that names them is built, and one step then gives the
  // panel its first frame. Store values and the clock are set before this call, while a field of
  // the panel can be set only after it.
  void open() {
    for (int i = 0; i < 10; ++i) rt_.assets().add(std::make_shared<media::Sprite>("Day" + std::to_string(i)));
    build(panelScene());
    rt_.step();
  }
  void claim(int day) { call("/Panel#DailyRewardPanel", "OnClaimPrize", std::to_string(day)); }
  // Use it only after a claim has set a picture, because the sprite pointer is followed without a
  // check.
  std::string picture() { return object("/Popup/Picture").getComponent<ui::Image>()->sprite()->name(); }
  DailyRewardPanel& panel() { return *object("/Panel").getComponent<DailyRewardPanel>(); }
};


class CoinDayTest : public DailyRewardPanelTest, public ::testing::WithParamInterface<int> {};

// The coin heading has no space after its exclamation mark and one at its end, unlike the gun
// heading below, so the two strings cannot share a constant.
TEST_P(CoinDayTest, PaysTheDaysCoinsOnly) {
  open();
  const int day = GetParam();
  claim(day);
  EXPECT_TRUE(active("/Popup"));
  EXPECT_EQ(coins(), 100 * (day + 1));
  EXPECT_EQ(text("/Popup/Heading"), "Congratulations!You've got ");
  EXPECT_EQ(text("/Popup/Item"), std::to_string(100 * (day + 1)) + " Coins");
  EXPECT_EQ(picture(), "Day" + std::to_string(day));
  EXPECT_FALSE(panel().gotGun);
}

// These six days and the four in GunDayTest together cover days 0 to 9 once each.
INSTANTIATE_TEST_SUITE_P(Days, CoinDayTest, ::testing::Values(0, 1, 3, 5, 8, 9),
    [](const ::testing::TestParamInfo<int>& info) { return "Day" + std::to_string(info.param); });

using ::sniper::testing::PrintTo;  // cases print as their names

// The key is the store entry that marks the variant as owned, and the name is what the popup shows
// for it. The coinPicture is the sprite expected when the variant was owned already.
struct GunDayCase {
  int day;
  const char* key;
  const char* name;
  const char* coinPicture;
};

class GunDayTest : public DailyRewardPanelTest, public ::testing::WithParamInterface<GunDayCase> {};

TEST_P(GunDayTest, GivesTheVariantAndTheCoins) {
  const GunDayCase& c = GetParam();
  open();
  claim(c.day);
  EXPECT_EQ(store().getInt(c.key), 1);
  // The coins come on top of the variant: day 2 gives "AWP 1" and also 300 coins.
  EXPECT_EQ(coins(), 100 * (c.day + 1));
  EXPECT_EQ(text("/Popup/Heading"), "Congratulations! You've got");
  EXPECT_EQ(text("/Popup/Item"), c.name);
  EXPECT_TRUE(panel().gotGun);
}

TEST_P(GunDayTest, AnOwnedVariantShowsTheCoinsInstead) {
  const GunDayCase& c = GetParam();
  // Ownership has to be in the store before the claim, which then falls back to the coin text.
  store().setInt(c.key, 1);
  open();
  claim(c.day);
  EXPECT_EQ(coins(), 100 * (c.day + 1));
  EXPECT_EQ(text("/Popup/Heading"), "Congratulations! You've got");
  EXPECT_EQ(text("/Popup/Item"), std::to_string(100 * (c.day + 1)) + " Coins");
  // The fallback picture is not the day's own sprite: days 2 and 4 show Day3, days 6 and 7 show
  // Day5.
  EXPECT_EQ(picture(), c.coinPicture);
}

INSTANTIATE_TEST_SUITE_P(Days, GunDayTest,
                         ::testing::Values(GunDayCase{2, "AWP 1", "Grimfrost", "Day3"},
                                           GunDayCase{4, "SVD 1", "Whisperwind", "Day3"},
                                           GunDayCase{6, "AWP 2", "Eternal Rest", "Day5"},
                                           GunDayCase{7, "Barrett 1", "Dawn Splitter", "Day5"}),
                         [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(DailyRewardPanelTest, AfterAGunAnOwnedLaterGunDayKeepsThePreviousTexts) {
  store().setInt("SVD 1", 1);
  open();
  claim(2);
  // "SVD 1" is owned, so this claim adds its 500 coins to the 300 but leaves the item text that
  // the claim for day 2 wrote.
  claim(4);
  EXPECT_EQ(coins(), 300 + 500);
  EXPECT_EQ(text("/Popup/Item"), "Grimfrost");
}

TEST_F(DailyRewardPanelTest, AnOwnedDayTwoVariantClearsTheGunFlag) {
  store().setInt("AWP 1", 1);
  open();
  // The flag is raised by hand, so that a false value afterwards can come only from the claim
  // itself.
  panel().gotGun = true;
  claim(2);
  EXPECT_FALSE(panel().gotGun);
  EXPECT_EQ(text("/Popup/Item"), "300 Coins");
}

TEST_F(DailyRewardPanelTest, TheCalendarsClaimReachesThePanel) {
  rt_.clock().set({2026, 12, 23, 10, 0, 0});
  open();
  ASSERT_TRUE(object("/Calendar").getComponent<kits::DailyRewards>()->claimPrize());
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(text("/Popup/Item"), "100 Coins");
  object("/Panel").getComponent<DailyRewardPanel>()->setEnabled(false);  // no longer listening
  // The calendar accepts a second claim a day later, yet the balance stays at 100, which shows
  // that the coins are paid by the panel and not by the calendar.
  rt_.clock().set({2026, 12, 24, 10, 0, 0});
  ASSERT_TRUE(object("/Calendar").getComponent<kits::DailyRewards>()->claimPrize());
  EXPECT_EQ(coins(), 100);
}

TEST_F(DailyRewardPanelTest, ADayWithoutARewardIsLoggedAndPaysNothing) {
  open();
  // Ten rewards make 0 to 9 the valid days, so 10 is the first value past the end and -1 the first
  // below the start.
  claim(10);
  claim(-1);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(rt_.log().contains("has no reward for day 10"));
  EXPECT_FALSE(active("/Popup"));
}

}  // namespace
}  // namespace sniper
