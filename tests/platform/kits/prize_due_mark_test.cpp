// The badge of a prize to claim: shown while the calendar, hidden as it may be, has one due.
#include "platform/kits/prize_due_mark.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "support/temp_dir.h"

namespace sniper::kits {
namespace {

constexpr const char* kMenu = R"(
objects:
  - name: Calendar
    active: false
    components: [{ type: DailyRewards, rewards: [{ reward: 10 }, { reward: 20 }] }]
  - name: CalendarBtn
    components: [{ type: PrizeDueMark, calendar: /Calendar#DailyRewards, mark: /CalendarBtn/Due }]
    children: [{ name: Due, active: false }]
)";

TEST(PrizeDueMark, ShowsWhileAPrizeIsDueAndGoesWithTheClaimUntilTheNextDay) {
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  rt.clock().set({2026, 12, 23, 10, 0, 0});
  for (auto& r : engine::SceneLoader(rt).buildFrom(YAML::Load(kMenu), "menu.yaml")) rt.addRoot(std::move(r));
  rt.step();
  const auto due = [&] { return rt.findByPath("/CalendarBtn/Due")->activeSelf(); };
  EXPECT_TRUE(due());  // a first start: day 0 is there, the calendar still closed
  ASSERT_TRUE(rt.findByPath("/Calendar")->getComponent<DailyRewards>()->claimPrize());
  rt.step();
  EXPECT_FALSE(due());
  rt.clock().set({2026, 12, 24, 0, 0, 1});
  rt.step();
  EXPECT_TRUE(due());
}

}  // namespace
}  // namespace sniper::kits
