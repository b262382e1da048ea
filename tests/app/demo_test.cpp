// The demo plays the default content from an empty data folder: the stored progress and the
// coins it leaves behind are what the missions paid minus what the guns cost, and the same
// seed plays the same game.
#include <gtest/gtest.h>

#include <sstream>

#include "demo.h"
#include "frontend/my_level_selection.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_loader.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"

namespace {

using sniper::app::DemoOptions;

struct Played {
  int exitCode = -1;
  std::string text;
};

std::filesystem::path content() { return std::filesystem::path(SNIPER_SOURCE_DIR) / "content"; }

Played playDemo(const std::filesystem::path& data, std::optional<int> missions = std::nullopt, uint64_t seed = 0) {
  DemoOptions options;
  options.contentDir = content();
  options.dataDir = data;
  options.seed = seed;
  options.missions = missions;
  std::ostringstream out, err;
  Played played;
  played.exitCode = sniper::app::runDemo(options, out, err);
  played.text = out.str() + err.str();
  return played;
}

// The number right after `before` on every line holding `marker`, in order.
std::vector<int> numbers(const std::string& text, const std::string& marker, const std::string& before) {
  std::vector<int> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    const size_t from = line.find(before, at);
    if (from != std::string::npos) found.push_back(std::stoi(line.substr(from + before.size())));
  }
  return found;
}

// The rewards level selection offers, by kind and mission number.
std::vector<std::vector<int>> offeredRewards() {
  sniper::engine::Runtime rt({.contentDir = content(), .echo = sniper::engine::LogLevel::Error});
  std::vector<std::vector<int>> rewards;
  for (const auto& root : sniper::engine::SceneLoader(rt).build("LevelSelection"))
    for (const auto* selection : root->getComponentsInChildren<sniper::MyLevelSelection>(true))
      for (const auto& kind : selection->GameLevels) {
        rewards.emplace_back();
        for (const auto& mission : kind.LevelInfo) rewards.back().push_back(mission.Score);
      }
  return rewards;
}

int sum(const std::vector<int>& v) {
  int total = 0;
  for (int x : v) total += x;
  return total;
}

TEST(Demo, PlaysTheWholeStoryADailyAndATrainingMissionAndKeepsTheAccountStraight) {
  sniper::testing::TempDir dir;
  const Played played = playDemo(dir.path());
  ASSERT_EQ(played.exitCode, 0) << played.text;

  const std::vector<int> paid = numbers(played.text, "mission completed: ", ": ");
  const std::vector<int> prices = numbers(played.text, "gun shop: bought ", "\" for ");
  const std::vector<int> prizes = numbers(played.text, "prize claimed", "(+");
  const std::vector<int> consolations = numbers(played.text, "mission failed: ", ": ");
  const auto rewards = offeredRewards();
  ASSERT_EQ(rewards.size(), 3u);
  ASSERT_EQ(paid.size(), rewards[0].size() + 2);
  // A mission pays at least its reward; the kills add their points on top.
  for (size_t n = 0; n < rewards[0].size(); ++n) EXPECT_GE(paid[n], rewards[0][n]) << "main-story mission " << n;
  EXPECT_GE(paid[rewards[0].size()], rewards[1][0]);
  EXPECT_GE(paid[rewards[0].size() + 1], rewards[2][0]);
  EXPECT_EQ(prizes.size(), 1u);  // one day, one prize
  for (const char* event : {"screen: MainMenu", "name entry", "tutorial:", "off to the gun shop", "bullet camera"})
    EXPECT_NE(played.text.find(event), std::string::npos) << event;

  sniper::engine::Runtime rt({.dataDir = dir.path()});
  // The story was completed (14), and level selection, opened once more, set it back to its
  // last mission.
  EXPECT_EQ(rt.store().getInt("MainStory"), 13);
  EXPECT_EQ(rt.store().getInt("DailyMissions"), 1);
  EXPECT_EQ(rt.store().getInt("D_Mission"), 1);
  EXPECT_EQ(rt.store().getInt("TrainingLevels"), 1);
  EXPECT_EQ(rt.store().getInt("Tutorial"), 1);
  EXPECT_EQ(rt.wallet().balance(), sum(paid) + sum(consolations) + sum(prizes) - sum(prices));
  // The story's last gun is owned: the story's rewards paid for every gun it asked for.
  EXPECT_EQ(rt.store().getInt("Barrett 1"), 1);
}

TEST(Demo, TheSameSeedPlaysTheSameGameAndMissionsLimitsTheStory) {
  sniper::testing::TempDir dir;
  const Played first = playDemo(dir.path() / "a", 3, 7);
  const Played again = playDemo(dir.path() / "b", 3, 7);
  ASSERT_EQ(first.exitCode, 0) << first.text;
  EXPECT_EQ(first.text, again.text);

  sniper::engine::Runtime rt({.dataDir = dir.path() / "a"});
  EXPECT_EQ(rt.store().getInt("MainStory"), 3);
  EXPECT_EQ(rt.store().getInt("TrainingLevels"), 1);
}

}  // namespace

namespace {

struct MissionCase {
  int kind;
  int number;
};
void PrintTo(const MissionCase& c, std::ostream* os) {
  *os << "kind: " << ::testing::PrintToString(c.kind) << ", "
      << "number: " << ::testing::PrintToString(c.number);
}

// 14 main-story, 14 daily and 3 training missions.
std::vector<MissionCase> everyMission() {
  std::vector<MissionCase> cases;
  for (const auto& [kind, count] : {std::pair{0, 14}, std::pair{1, 14}, std::pair{2, 3}})
    for (int n = 0; n < count; ++n) cases.push_back({kind, n});
  return cases;
}

class EveryMission : public ::testing::TestWithParam<MissionCase> {};

// Each level of the mission scene is playable: its targets come into play, can be reached by
// the mission's gun and complete it, and nothing innocent stands in every line of fire.
TEST_P(EveryMission, TheAutopilotCompletesItWithTheGunItAsksFor) {
  sniper::testing::TempDir dir;
  sniper::engine::Runtime rt({.contentDir = content(), .dataDir = dir.path(),
                              .echo = sniper::engine::LogLevel::Error});
  std::ostringstream told;
  const auto [kind, number] = GetParam();
  EXPECT_NO_THROW(sniper::app::playOneMission(rt, kind, number, told)) << told.str();
  constexpr const char* keys[] = {"MainStory", "DailyMissions", "TrainingLevels"};
  EXPECT_EQ(rt.store().getInt(keys[kind]), number + 1) << told.str();
  EXPECT_EQ(told.str().find("mission failed"), std::string::npos) << told.str();
}

std::string missionName(const ::testing::TestParamInfo<MissionCase>& info) {
  static const std::string kinds[] = {"MainStory", "Daily", "Training"};
  return kinds[info.param.kind] + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(DefaultContent, EveryMission, ::testing::ValuesIn(everyMission()), missionName);

}  // namespace
