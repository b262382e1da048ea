// A mission won while the disk is full still ends as a won mission: the success panel, the
// coins and the next mission, with the progress saved once the disk has room again.
#include <gtest/gtest.h>

#include "mission/mission_fixture.h"
#include "support/full_disk.h"

namespace sniper {
namespace {

using testing::MissionTest;

TEST_F(MissionTest, AWinWhileTheDiskIsFullPaysShowsSuccessAndIsSavedOnceThereIsRoom) {
  play({.points = 300});
  {
    testing::FullDisk full;
    qm().AddKill(50);
    qm().AddKill(50);
    advance(2.1);
    EXPECT_TRUE(active("/PopUps/SuccessPanel"));
    EXPECT_EQ(text("/PopUps/SuccessPanel/Score"), "400");
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(stored(keys::MainStory), 1);
    EXPECT_TRUE(press("/PopUps/SuccessPanel/nextLevelBtn"));
    rt_.step();
    EXPECT_EQ(rt_.sceneName(), scenes::LevelSelection);
  }
  size_t failures = 0;
  for (const auto& line : rt_.log().lines())
    if (line.level == engine::LogLevel::Error && line.text.find("progress store") != std::string::npos) ++failures;
  EXPECT_EQ(failures, 1u);  // said once, with its cause

  EXPECT_FALSE(rt_.log().contains("waiting progress is saved"));
  rt_.loadSceneNow(std::string(scenes::MainMenu));  // the next scene change finds room
  EXPECT_TRUE(rt_.log().contains("waiting progress is saved"));
  EXPECT_EQ(stored(keys::MainStory), 1);
  EXPECT_EQ(coins(), 400);
}

}  // namespace
}  // namespace sniper
