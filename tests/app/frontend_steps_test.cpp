// The front end's script steps and expectations, on the mission fixture's main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_runner.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission";

class FrontendStepsTest : public ::testing::Test {
 protected:
  int run(const std::string& body, std::string* err = nullptr) {
    const auto file = dir_.path() / "script.yaml";
    std::ofstream(file) << "content: " << kFixture.string() << "\nstart: MainMenu\ndate: \"2026-12-23 10:00\"\n" << body;
    std::ostringstream out, errors;
    ScriptOptions options;
    // The data folder belongs to the fixture object, so two runs within one test share stored
    // progress while separate tests do not.
    options.dataDir = dir_.path() / "data";
    const int code = runScript(file, options, out, errors);
    if (err) *err = errors.str();
    return code;
  }
  testing::TempDir dir_;
};

// One long script, because later steps build on earlier ones: saving the name leads to
// /Canvas/InApp, so gotoMainMenu must come before DailyRewardBtn can be pressed. A quit request
// does not end the script; the steps after YesBtn still run. The second claim_prize passes as a
// step although nothing is claimable, and the coins stay at 100.
TEST_F(FrontendStepsTest, StepsAndExpectationsPass) {
  std::string err;
  EXPECT_EQ(run(R"(steps:
  - frames: 1
  - expect: { orientation: LandscapeLeft, volume: 1, quit: false, opened_urls: [] }
  - press: /Canvas/MainPanel/SoundBtn
  - press: /Canvas/MainPanel/RateBtn
  - press: /Canvas/MainPanel/MoreGamesBtn
  - expect: { volume: 0, opened_urls: ["market://search?q=pub:Sniper%20Games"], log: "refused to open" }
  - back: true
  - expect: { active: [/Canvas/Exit] }
  - press: /Canvas/Exit/YesBtn
  - expect: { quit: true }
  - call: { target: /Menu#MyMainMenu, op: ChangeName }
  - type: { /Canvas/NamePnl/Field: "Ace" }
  - press: /Canvas/NamePnl/SaveBtn
  - expect: { store: { PlayerName: "Ace" }, active: [/Canvas/InApp] }
  - call: { target: /Start#gameStartPoint, op: gotoMainMenu }
  - press: /Canvas/MainPanel/DailyRewardBtn
  - frames: 1
  - expect: { calendar: { day: 0, claimable: true } }
  - claim_prize: true
  - expect: { calendar: { day: 1, claimable: false }, coins: 100 }
  - claim_prize: true
  - expect: { coins: 100, calendar: { claimable: false } }
)",
                &err),
            0)
      << err;
}

// Each case is a script that loads but whose second step fails, hence code 1. The messages are
// matched as fragments, so the step number and file position around them may vary.
TEST_F(FrontendStepsTest, MistakesFailTheStepWithAClearMessage) {
  const struct {
    const char* step;
    const char* message;
  } cases[] = {
      {"- back: false", "back takes true"},
      {"- type: /Canvas/NamePnl/Field", "type needs a map"},
      {"- type: { /Canvas/NamePnl: Ace }", "/Canvas/NamePnl has no text field"},
      {"- claim_prize: maybe", "claim_prize needs true or false"},
      {"- expect: { opened_urls: https://x.org }", "opened_urls needs a list"},
      {"- expect: { opened_urls: [\"https://x.org\"] }", "opened_urls: expected"},
      {"- expect: { quit: true }", "quit: expected true, found false"},
      {"- expect: { volume: 0.5 }", "volume: expected"},
      {"- expect: { orientation: Portrait }", "orientation: expected Portrait, found LandscapeLeft"},
      {"- expect: { calendar: { day: 3 } }", "calendar day: expected 3, found 0"},
      {"- expect: { calendar: { month: 3 } }", "calendar knows day and claimable"},
  };
  for (const auto& c : cases) {
    std::string err;
    // The two spaces before the case's text line it up with the frames step, making both entries
    // of one YAML list.
    EXPECT_EQ(run(std::string("steps:\n  - frames: 1\n  ") + c.step + "\n", &err), 1) << c.step;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.step << "\n" << err;
  }
}

// Writes its own script because run() fixes the start scene to MainMenu, where the calendar is
// found. Started in Loading, claim_prize finds no calendar and fails the step with code 1.
TEST_F(FrontendStepsTest, ACalendarIsNeededForItsStepAndExpectation) {
  std::string err;
  const auto file = dir_.path() / "nocal.yaml";
  std::ofstream(file) << "content: " << kFixture.string() << "\nstart: Loading\nsteps:\n  - claim_prize: true\n";
  std::ostringstream out, errors;
  ScriptOptions options;
  options.dataDir = dir_.path() / "data";
  EXPECT_EQ(runScript(file, options, out, errors), 1);
  EXPECT_NE(errors.str().find("no DailyRewards calendar"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace sniper::app
