// Closing the game in the middle of the campaign and opening it again: a first run buys the gun
// a story mission asks for, starts that mission and is killed halfway through it; a second run
// on the same data folder finds the progress, the coins and the gun as they were, the mission
// unfinished and unpaid, and level selection ready to play it with the gun bought.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kContent = std::string("content: ") + SNIPER_SOURCE_DIR + "/content\n";

// Story 5 needs the AWP Arctic (600): bought on the gun check's detour, then one of the
// mission's two helicopters is down when the game is killed.
const char* const kFirstRun = R"(store: { Tutorial: 1, Started: 1, MainStory: 4, P_Type: 0, P_Level: 0, "AWP 0": 1, "SVD 0": 1 }
coins: 700
start: LevelSelection
steps:
  - wait: 0.3
  - press: /Canvas/InsPnl/PlayBtn
  - press: /Canvas/SuggestionPanel/ShopBtn
  - frames: 2
  - press: /Canvas/InApp/BuyBtn
  - press: /Canvas/BuyPnl/ConfirmBtn
  - expect: { coins: 100, store: { "AWP 1": 1 } }
  - press: /Canvas/InApp/PlayBtn
  - wait: 2.1
  - expect: { scene: GamePlay }
  - press: /PopUps/InstructionPanel/OkBtn
  - wait: 3
  - shoot: { target: /Levels/Story 4/Helicopter, times: 2 }
  - wait: 2
  - expect: { field: { "/GameManager#QuestManager.enemyDead": 1 } }
  - kill: true
)";

// The game opened again: everything the first run stored, nothing of the unfinished mission.
const char* const kSecondRun = R"(start: LevelSelection
steps:
  - wait: 0.3
  - expect:
      coins: 100
      store: { MainStory: 4, "AWP 1": 1, P_Type: 0, P_Level: 1 }
      text: { /Canvas/InsPnl/LevelNo: "5 / 32", /Canvas/Coins: "100" }
  - press: /Canvas/InsPnl/PlayBtn
  - frames: 1
  - expect: { scene: Loading, store: { LevelType: 0, CurrentLevel: 4 } }   # the gun check passed
)";

TEST(CampaignResume, AGameKilledMidMissionOpensAgainWithItsProgressCoinsAndGuns) {
  sniper::testing::TempDir dir;
  const fs::path data = dir.path() / "data";
  const fs::path first = dir.path() / "first.yaml", second = dir.path() / "second.yaml";
  std::ofstream(first) << kContent << kFirstRun;
  std::ofstream(second) << kContent << kSecondRun;
  const auto killed = sniper::testing::runSniper("run '" + first.string() + "' --keep-data '" + data.string() + "' 2>&1");
  ASSERT_EQ(killed.code, 128 + SIGKILL) << killed.output;  // as the shell reports a SIGKILL
  const auto resumed = sniper::testing::runSniper("run '" + second.string() + "' --data-dir '" + data.string() + "' 2>&1");
  EXPECT_EQ(resumed.code, 0) << resumed.output;
}

}  // namespace
