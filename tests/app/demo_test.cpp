// The demo plays the default content from an empty data folder: the stored progress and the
// coins it leaves behind are what the missions paid minus what the guns cost, and the same
// seed plays the same game.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "demo.h"
#include "frontend/inappurchase.h"
#include "script_runner.h"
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

// The number right before `marker` on every line holding it, in order.
std::vector<int> numbersBefore(const std::string& text, const std::string& marker) {
  std::vector<int> found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    const size_t from = line.find_last_of(' ', at - 1);
    found.push_back(std::stoi(line.substr(from + 1, at - from - 1)));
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

// The coins the gun variants the story never asks for cost together.
int priceOfGunsTheStoryDoesNotNeed() {
  sniper::engine::Runtime rt({.contentDir = content(), .echo = sniper::engine::LogLevel::Error});
  sniper::engine::SceneLoader loader(rt);
  std::set<std::pair<int, int>> needed;
  for (const auto& root : loader.build("LevelSelection"))
    for (const auto* selection : root->getComponentsInChildren<sniper::MyLevelSelection>(true))
      for (const auto& mission : selection->GameLevels.at(0).LevelInfo) needed.insert({mission.ReqGunType - 1, mission.RecGunLevel});
  int price = 0;
  for (const auto& root : loader.build("MainMenu"))
    for (const auto* shop : root->getComponentsInChildren<sniper::inappurchase>(true))
      for (size_t kind = 0; kind < shop->PlayerData.size(); ++kind)
        for (size_t level = 0; level < shop->PlayerData[kind].Prices.size(); ++level)
          if (!needed.count({static_cast<int>(kind), static_cast<int>(level)})) price += shop->PlayerData[kind].Prices[level];
  return price;
}

// The value of the table row `what`.
int rowValue(const std::string& text, const std::string& what) {
  const size_t at = text.find("\n" + what + " ");
  return at == std::string::npos ? -1 : std::stoi(text.substr(text.find_first_not_of(' ', at + what.size() + 1)));
}

TEST(Demo, PlaysTheWholeCampaignAndKeepsTheAccountStraight) {
  sniper::testing::TempDir dir;
  const Played played = playDemo(dir.path());
  ASSERT_EQ(played.exitCode, 0) << played.text;

  const std::vector<int> paid = numbers(played.text, "mission completed: ", ": ");
  const std::vector<int> doubled = numbers(played.text, "the reward doubles to", "to ");
  const std::vector<int> prices = numbers(played.text, "gun shop: bought ", "\" for ");
  const std::vector<int> prizes = numbers(played.text, "prize claimed", "(+");
  const std::vector<int> consolations = numbersBefore(played.text, " coins for trying");
  const auto rewards = offeredRewards();
  ASSERT_EQ(rewards.size(), 3u);
  ASSERT_EQ(paid.size(), rewards[0].size() + rewards[1].size() + rewards[2].size());
  // A mission pays at least its reward; the kills add their points on top.
  size_t n = 0;
  for (const auto& kind : rewards)
    for (int reward : kind) EXPECT_GE(paid[n++], reward) << "mission " << n;
  EXPECT_EQ(doubled.size(), 1u);  // one rewarded video in the whole game
  EXPECT_GE(prizes.size(), 2u);   // a prize on each day the calendar has one
  for (const char* event : {"screen: MainMenu", "name entry", "tutorial:", "Off to the gun shop", "bullet camera",
                            "night vision on", "a day later", "asked to rate the game", "story complete"})
    EXPECT_NE(played.text.find(event), std::string::npos) << event;

  sniper::engine::Runtime rt({.dataDir = dir.path()});
  // The story was completed, and level selection, opened once more, set it back to its last
  // mission; every daily and training mission was completed too.
  EXPECT_EQ(rt.store().getInt("MainStory"), static_cast<int>(rewards[0].size()) - 1);
  EXPECT_EQ(rt.store().getInt("DailyMissions"), static_cast<int>(rewards[1].size()));
  EXPECT_EQ(rt.store().getInt("TrainingLevels"), static_cast<int>(rewards[2].size()));
  EXPECT_EQ(rt.store().getInt("Tutorial"), 1);
  const int doubling = doubled.empty() ? 0 : doubled[0] / 2;
  EXPECT_EQ(rt.wallet().balance(), sum(paid) + doubling + sum(consolations) + sum(prizes) - sum(prices));
  // The story pays for every gun it asks for, and leaves too little to buy the others too.
  EXPECT_EQ(rt.store().getInt("Barrett 2"), 1);
  const int left = rowValue(played.text, "story: left at its end");
  EXPECT_GE(left, 0);
  EXPECT_LT(left, priceOfGunsTheStoryDoesNotNeed());
}

TEST(Demo, ARecordedRunReplaysToTheSameEnd) {
  sniper::testing::TempDir dir;
  DemoOptions options;
  options.contentDir = content();
  options.dataDir = dir.path() / "data";
  options.missions = 2;
  options.record = dir.path() / "run.yaml";
  std::ostringstream out, err;
  ASSERT_EQ(sniper::app::runDemo(options, out, err), 0) << out.str() << err.str();
  std::ostringstream replayOut, replayErr;
  EXPECT_EQ(sniper::app::runScript(options.record, sniper::app::ScriptOptions{}, replayOut, replayErr), 0)
      << replayErr.str();
  std::ifstream script(options.record);
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  for (const char* step : {"- press: ", "- shoot:", "- zoom: in", "- set:"}) EXPECT_NE(text.find(step), std::string::npos) << step;
}

TEST(Demo, TheSameSeedPlaysTheSameGameAndMissionsLimitsTheStory) {
  sniper::testing::TempDir dir;
  const Played first = playDemo(dir.path() / "a", 3, 7);
  const Played again = playDemo(dir.path() / "b", 3, 7);
  ASSERT_EQ(first.exitCode, 0) << first.text;
  EXPECT_EQ(first.text, again.text);

  sniper::engine::Runtime rt({.dataDir = dir.path() / "a"});
  EXPECT_EQ(rt.store().getInt("MainStory"), 3);
  EXPECT_EQ(rt.store().getInt("TrainingLevels"), static_cast<int>(offeredRewards()[2].size()));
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

// Every mission of every kind level selection offers.
std::vector<MissionCase> everyMission() {
  std::vector<MissionCase> cases;
  const auto rewards = offeredRewards();
  for (size_t kind = 0; kind < rewards.size(); ++kind)
    for (size_t n = 0; n < rewards[kind].size(); ++n) cases.push_back({static_cast<int>(kind), static_cast<int>(n)});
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
