#include "script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/runner";

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  Outcome run(const std::string& body, bool events = false, const std::filesystem::path& content = kFixture) {
    const auto file = dir_.path() / "script.yaml";
    std::ofstream(file) << "content: " << content.string() << "\n" << body;
    std::ostringstream out, err;
    ScriptOptions options;
    options.dataDir = dir_.path() / "data";
    options.events = events;
    const int code = runScript(file, options, out, err);
    return {code, out.str(), err.str()};
  }
  testing::TempDir dir_;
};

TEST_F(ScriptRunnerTest, PressCallSetAndExpectationsPass) {
  const Outcome r = run(R"(steps:
  - press: /Canvas/Main Menu/ShopBtn
  - expect: { active: [/Canvas/Shop], inactive: ["/Canvas/Main Menu"] }
  - press: /Canvas/Shop/BackBtn
  - press: /Canvas/Main Menu/LockedBtn
  - expect: { active: ["/Canvas/Main Menu"], interactable: { /Canvas/Main Menu/LockedBtn: false }, fill: { /Canvas/Main Menu/Fill: 0.25 } }
  - call: { target: /Start#gameStartPoint, op: gotoInApp }
  - expect: { active: [/Canvas/Shop] }
  - set: { target: /Canvas/Main Menu/Fill#Image, field: fillAmount, value: 0.5 }
  - expect: { field: { /Canvas/Main Menu/Fill#Image.fillAmount: 0.5 } }
  - call: { target: /Start#test, op: Scene1 }
  - frames: 1
  - expect: { scene: Loading }
  - call: { target: /Loader#loading, op: showTips }
  - expect: { text: { /Tip: only tip } }
  - wait: 1
  - expect: { scene: GamePlay }
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Each malformed step fails with the step number, its line and a message naming the mistake.
TEST_F(ScriptRunnerTest, MistakesFailTheStepWithAClearMessage) {
  const struct {
    const char* step;
    const char* message;
  } cases[] = {
      {"- jump: 3", "unknown step kind 'jump'"},
      {"- press: /Nowhere", "no object at /Nowhere"},
      {"- press: /Start", "/Start has no button"},
      {"- call: { target: /Start#gameStartPoint, op: fly }", "gameStartPoint has no operation 'fly'"},
      {"- call: { target: /Start#gameStartPoint, op: gotoInApp, args: [1] }", "takes no argument"},
      {"- call: { target: /Start#Missing, op: gotoInApp }", "no component Missing on /Start"},
      {"- set: { target: /Start#gameStartPoint, field: Nope, value: 1 }", "gameStartPoint has no field 'Nope'"},
      {"- set: { target: /Canvas/Main Menu/Fill#Image, field: fillAmount, value: soon }", "expected a number"},
      {"- expect: { scene: Elsewhere }", "scene: expected \"Elsewhere\", found \"Menu\""},
      {"- expect: { colour: red }", "unknown expectation 'colour'"},
      {"- expect: { field: { /Start#gameStartPoint.MainMenu: /Canvas/Shop } }", "expected \"/Canvas/Shop\""},
      {"- expect: { store: { Points: 3 } }", "store Points: expected 3, found 0"},
      {"- expect: { coins: 10 }", "coins: expected \"10\", found 0"},
      {"- expect: { log: never said }", "a line containing \"never said\""},
      {"- frames: -1", "whole number"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(std::string("steps:\n  - frames: 1\n  ") + c.step + "\n");
    EXPECT_EQ(r.code, 1) << c.step;
    EXPECT_NE(r.err.find("step 2 ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("script.yaml:4)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.step << "\n" << r.err;
  }
}

TEST_F(ScriptRunnerTest, MalformedScriptsAreRefusedBeforeAnyStep) {
  for (const char* body : {"steps: 3\n", "when: now\n", "date: tomorrow\n", "store: [1, 2]\n"}) {
    const Outcome r = run(body);
    EXPECT_EQ(r.code, 2) << body;
    EXPECT_FALSE(r.err.empty());
  }
}

TEST_F(ScriptRunnerTest, PresetsReachTheGame) {
  const Outcome r = run(R"(store: { Points: 300, Info: "Shoot the tanker", Code: "42" }
coins: 5000
date: "2026-12-23 10:00"
start: GamePlay
steps:
  - expect: { scene: GamePlay, store: { Points: 300, Info: "Shoot the tanker", Code: "42" }, coins: 5000 }
  - store: { Points: 301 }
  - expect: { store: { Points: 301 } }
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ScriptRunnerTest, EventsAreJsonLines) {
  const Outcome r = run("steps:\n  - call: { target: /Start#test, op: Scene1 }\n  - frames: 1\n", true);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(R"("event":"log","level":"info","text":"scene 'Loading' loaded")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("event":"passed")"), std::string::npos);
}

// Run-time state that no scene may set is still the script's to set and check.
TEST_F(ScriptRunnerTest, AScriptSetsAndChecksRunTimeState) {
  const Outcome r = run(R"(store: { Tutorial: 1, LevelType: 0, CurrentLevel: 0, Points: 300 }
start: GamePlay
steps:
  - frames: 1
  - set: { target: /GameManager#QuestManager, field: enemyDead, value: 1 }
  - expect: { field: { /GameManager#QuestManager.enemyDead: 1, /GameManager#QuestManager.isCompleted: false } }
)", false, std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace sniper::app
