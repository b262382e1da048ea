/*
 * Runs small YAML scripts through runScript and checks its three results: the return code, the
 * standard output and the error text. The code is 0 when all steps pass, 1 when a step fails while
 * running, and 2 when the script is refused before its first step. The fixture's run() writes the
 * script into a temporary folder and gathers the results. Tests that need other options, or a
 * content line of their own, call runScript directly.
 */
#include "script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/runner";

// On success without events, out is the one-line summary; with events it is JSON lines. The text
// of a failure is in err in both modes.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  Outcome run(const std::string& body, bool events = false, const std::filesystem::path& content = kFixture) {
    const auto file = dir_.path() / "script.yaml";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before runScript opens it.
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

// Pressing LockedBtn is not an error: the step passes and Main Menu simply stays active. The paths
// contain spaces, which are part of the object names. After Scene1 a frame is run before the new
// scene is expected, and Loading then moves on to GamePlay by itself within the one-second wait.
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
  // The limits for wait and frames agree: 3600 seconds at 60 frames a second are 216000 frames.
  // Numbers past a limit, such as 1e9, are refused at once instead of keeping the run busy, and
  // .nan is refused although YAML has it as a number.
  const struct {
    const char* step;
    const char* message;
  } cases[] = {
      {"- call: { op: gotoInApp }", "call needs the key 'target'"},
      {"- set: { target: /Start#gameStartPoint, value: 1 }", "set needs the key 'field'"},
      {"- wait: -5", "wait needs seconds from 0 to 3600, found -5"},
      {"- wait: 1e9", "wait needs seconds from 0 to 3600, found 1e+09"},
      {"- wait: .nan", "wait needs a number"},
      {"- wait_real: 1e9", "wait_real needs seconds from 0 to 3600"},
      {"- frames: 1e9", "frames needs a whole number of frames from 0 to 216000"},
      {"- store: { Big: 99999999999 }", "outside the stored integers' range"},
      {"- press: /Nowhere", "no object at /Nowhere"},
      {"- press: /Start", "/Start has no button"},
      {"- call: { target: /Start#gameStartPoint, op: fly }", "gameStartPoint has no operation 'fly'"},
      {"- call: { target: /Start#gameStartPoint, op: gotoInApp, args: [1] }", "takes no argument"},
      {"- call: { target: /Start#Missing, op: gotoInApp }", "no component Missing on /Start"},
      {"- set: { target: /Start#gameStartPoint, field: Nope, value: 1 }", "gameStartPoint has no field 'Nope'"},
      {"- set: { target: /Canvas/Main Menu/Fill#Image, field: fillAmount, value: soon }", "expected a number"},
      {"- expect: { scene: Elsewhere }", "scene: expected \"Elsewhere\", found \"Menu\""},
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

// Expectations that would check nothing, or compare values that cannot be equal, fail naming
// what was found.
TEST_F(ScriptRunnerTest, EveryExpectationCanFail) {
  // Some cases are two steps in one string, so only the message is checked, not the step number.
  // An integer expectation reads a missing key as 0, while ~ asks for no value at all and so fails
  // on a stored 0. An empty text would be found in any line and an infinite distance would accept
  // any finite number, so both are refused as expectations.
  const struct {
    const char* steps;
    const char* message;
  } cases[] = {
      {"- store: { Info: Test }\n  - expect: { store: { Info: { a: 1 } } }", "store Info: expected {a: 1}, found \"Test\""},
      {"- store: { Points: 3 }\n  - expect: { store: { Points: [3] } }", "store Points: expected [3], found 3"},
      {"- expect: { store: { Never: { a: 1 } } }", "store Never: expected {a: 1}, found nothing (no value stored)"},
      {"- store: { Info: Test }\n  - expect: { store: { Info: 0 } }", "store Info: expected 0, found \"Test\""},
      {"- store: { Points: 3 }\n  - expect: { store: { Points: \"\" } }", "store Points: expected \"\", found 3"},
      {"- store: { Points: 0 }\n  - expect: { store: { Points: ~ } }", "store Points: expected no value, found 0"},
      {"- expect: { inactive: [/Canvas/Nowhere] }", "found no object at /Canvas/Nowhere in scene Menu"},
      {"- expect: { active: [/Canvas/Shop/BackBtn] }", "/Canvas/Shop/BackBtn: expected active, found inactive"},
      {"- expect: { volume: .nan }", "volume: expected \".nan\", found 1"},
      {"- expect: { coins: { near: 0, within: .inf } }", "coins needs { near: number, within: finite distance }"},
      {"- expect: { timescale: [1] }", "timescale needs a number or { near: number, within: distance }, found [1]"},
      {"- expect: { field: { \"/Canvas/Main Menu/Fill#Image.fillAmount\": .nan } }", "expected \".nan\", found \"0.25\""},
      {"- expect: { field: { \"/Canvas/Main Menu/Fill#Image.fillAmount\": [0.25] } }", "expected [0.25], found \"0.25\""},
      {"- expect: { log: \"\" }", "log needs a text to look for"},
      {"- expect: { analytics: \"\" }", "analytics needs texts to look for"},
      {"- expect: { active: [] }", "active needs a text or a list of texts, found []"},
      {"- expect: { inactive: { a: 1 } }", "inactive needs a text or a list of texts, found {a: 1}"},
      {"- expect: {}", "expect needs a map of what to check"},
      {"- wait_until: { expect: {}, real_seconds: 1 }", "wait_until needs { expect: { ... }"},
      {"- expect: { text: {} }", "text needs a map of object paths to values, found {}"},
      {"- expect: { field: {} }", "field needs a map of what to check"},
      {"- expect: { interactable: { /Canvas/Main Menu/LockedBtn: maybe } }", "interactable needs true or false"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(std::string("steps:\n  - frames: 1\n  ") + c.steps + "\n");
    EXPECT_EQ(r.code, 1) << c.steps;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.steps << "\n" << r.err;
  }
}

// BackBtn counts as inactive while its parent Shop is hidden, and ShopBtn becomes inactive once
// Main Menu gives way to Shop. The button's own flag alone would not decide either case.
TEST_F(ScriptRunnerTest, ActiveMeansActiveInTheHierarchy) {
  const Outcome r = run(R"(steps:
  - expect: { inactive: [/Canvas/Shop, /Canvas/Shop/BackBtn], active: [/Canvas/Main Menu/ShopBtn] }
  - press: /Canvas/Main Menu/ShopBtn
  - expect: { active: [/Canvas/Shop/BackBtn], inactive: ["/Canvas/Main Menu/ShopBtn"] }
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// A shot character is destroyed some seconds later: it was there, so it reads as inactive.
TEST_F(ScriptRunnerTest, AnObjectDestroyedSinceIsInactive) {
  const Outcome r = run(R"(store: { Tutorial: 1, LevelType: 0, CurrentLevel: 0, Points: 300, P_Type: 0, P_Level: 0 }
start: GamePlay
steps:
  - frames: 1
  - press: /PopUps/InstructionPanel/OkBtn
  - wait: 2.1
  - shoot: /Levels/Story 0/Guard/Head
  - wait: 10
  - expect: { inactive: [/Levels/Story 0/Guard, /Levels/Story 0/Guard/Head] }
  - expect: { inactive: [/Levels/Story 0/Gaurd] }
)", false, std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission");
  EXPECT_EQ(r.code, 1);
  // Failing at step 7 proves that step 6 passed, so the destroyed Guard and its Head were accepted
  // as inactive. The misspelt path names an object that never existed and must fail, or a typing
  // error would pass unnoticed.
  EXPECT_NE(r.err.find("step 7 (script.yaml:11) failed: inactive /Levels/Story 0/Gaurd"), std::string::npos) << r.err;
}

// A lenient number parser would read 1abc as 1 and check the wrong entry, so the index is refused
// instead. The second script shows how values are compared: a map naming only EnemyKillInLevel
// matches entry 0, but a list of one entry does not match the longer Levels list. Failing at step
// 2 confirms that the map in step 1 matched.
TEST_F(ScriptRunnerTest, AListIndexIsDecimalDigits) {
  const auto mission = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission";
  const Outcome r = run(R"(store: { Tutorial: 1 }
start: GamePlay
steps:
  - expect: { field: { "/GameManager#QuestManager.Levels[1abc].EnemyKillInLevel": 1 } }
)", false, mission);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("'1abc' is not an index"), std::string::npos) << r.err;
  const Outcome prefix = run(R"(store: { Tutorial: 1 }
start: GamePlay
steps:
  - expect: { field: { "/GameManager#QuestManager.Levels[0]": { EnemyKillInLevel: 2 } } }
  - expect: { field: { "/GameManager#QuestManager.Levels": [{ EnemyKillInLevel: 2 }] } }
)", false, mission);
  EXPECT_EQ(prefix.code, 1);
  EXPECT_NE(prefix.err.find("step 2 ("), std::string::npos) << "a shorter list is no match: " << prefix.err;
}

// A name that is not UTF-8 would be compared byte by byte with names it does not spell.
TEST_F(ScriptRunnerTest, TextThatIsNotUtf8IsRefusedBeforeAnyStep) {
  const Outcome r = run("steps:\n  - frames: 1\n  - press: \"/Canvas/Main Menu/Shop\xFF\"\n");
  EXPECT_EQ(r.code, 2);
  // The stray byte is spelt out as \xFF in the message, so the error text stays readable. Code 2
  // means that even the valid frames step before it did not run.
  EXPECT_NE(r.err.find("script.yaml:4: \"/Canvas/Main Menu/Shop\\xFF\" is not valid UTF-8 text"), std::string::npos) << r.err;
}

// Tearing the game down still logs (the exit panel's banner goes then): the run's events end
// with its verdict and nothing is written into a run that is gone.
TEST_F(ScriptRunnerTest, ARunEndingWithABannerShownEndsWithItsVerdict) {
  const Outcome r = run(R"(store: { Started: 1 }
steps:
  - frames: 5
  - back: true
  - frames: 2
  - expect: { active: [/Canvas/Exit] }
)", true, std::filesystem::path(SNIPER_SOURCE_DIR) / "content");
  ASSERT_EQ(r.code, 0) << r.err;
  // The search for the verdict starts at the last event, so any event written after it during
  // teardown would make the test fail.
  const size_t last = r.out.rfind("{\"frame\"");
  EXPECT_NE(r.out.find("\"event\":\"passed\"", last), std::string::npos) << r.out.substr(last);
}

TEST_F(ScriptRunnerTest, MalformedScriptsAreRefusedBeforeAnyStep) {
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"steps: 3\n", "script.yaml:2: 'steps' is a list"},
      {"when: now\n", "script.yaml:2: unknown key 'when'"},
      {"date: tomorrow\n", "'date' needs a date"},
      {"store: [1, 2]\n", "'store' is a map"},
      {"seed: abc\n", "script.yaml:2: 'seed' needs a whole number from 0 to 9223372036854775807, found \"abc\""},
      {"coins: lots\n", "'coins' needs a whole number from -2147483648 to 2147483647, found \"lots\""},
      {"start: [1]\n", "'start' needs a text, found [1]"},
      {"start: Nowhere\n", "Nowhere"},
      {"steps:\n  - frames: 1\n  - jump: 3\n", "script.yaml:4: unknown step kind 'jump'"},
      {"steps:\n  - expct: { scene: Menu }\n", "unknown step kind 'expct' (did you mean 'expect'?)"},
      {"steps:\n  - expect: { colour: red }\n", "script.yaml:3: unknown expectation 'colour'"},
      {"steps:\n  - frames: 1\n    wait: 1\n", "a step is a map with exactly one key"},
      {"settings: [stand_in_ads]\n", "script.yaml:2: 'settings' is a map of setting keys to values"},
      {"settings: { stand_in_add: played }\n", "script.yaml:2: unknown setting 'stand_in_add' (did you mean 'stand_in_ads'?)"},
      {"settings:\n  stand_in_ads: always\n", "script.yaml:3: setting stand_in_ads must be"},
      {"settings: { http_timeout_s: [1] }\n", "setting http_timeout_s takes 0.01 to 3600"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.body, true);
    EXPECT_EQ(r.code, 2) << c.body;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.body << "\n" << r.err;
    // The failure event names the script by file name alone, without its folder. It carries a line
    // but no step, which tells a refused script from a failed step.
    EXPECT_NE(r.out.find(R"("event":"failed","file":"script.yaml","line":)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\"step\""), std::string::npos) << "no step ran: " << r.out;
  }
}

TEST_F(ScriptRunnerTest, AFailedStepIsReportedOnceOnStandardErrorAndAsAnEvent) {
  const Outcome r = run("steps:\n  - frames: 2\n  - expect: { scene: Elsewhere }\n", true);
  EXPECT_EQ(r.code, 1);
  // A raw string, so the backslashes are literal: this is the message as it appears escaped inside
  // JSON. The error text checked next has plain quotes.
  const std::string message = R"(step 2 (script.yaml:4) failed: scene: expected \"Elsewhere\", found \"Menu\")";
  EXPECT_NE(r.err.find("step 2 (script.yaml:4) failed: scene: expected \"Elsewhere\""), std::string::npos) << r.err;
  // Two frames at 60 a second give the time 2/60 = 0.0333333333333. The script line is 4 and the
  // step is 2, because frames is step 1.
  EXPECT_NE(r.out.find(R"({"frame":2,"time":0.0333333333333,"event":"failed","file":"script.yaml","line":4,"step":2,"message":)" +
                       std::string("\"") + message + "\"}"),
            std::string::npos)
      << r.out;
}

TEST_F(ScriptRunnerTest, APassingRunPrintsOneLine) {
  const Outcome r = run("steps:\n  - wait: 0.5\n  - frames: 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // Half a second is 30 frames and the extra one makes 31; 31/60 = 0.5167, printed as 0.52.
  EXPECT_EQ(r.out, "script.yaml: passed, 2 steps, 0.52 s of game time\n");
}

// wait counts game time, which the time scale shrinks. At 0.000001 the limit of 216000 frames, an
// hour at normal speed, passes only 0.0036 seconds of the one asked for, so the step gives up with
// a message instead of running some 60 million frames.
TEST_F(ScriptRunnerTest, AWaitThatATinyTimeScaleWouldStretchFails) {
  const Outcome r = run("steps:\n  - timescale: 0.000001\n  - wait: 1\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("game time to pass within 216000 frames"), std::string::npos) << r.err;
}

// Store values are integers only when written in decimal digits; a leading zero is no octal.
TEST_F(ScriptRunnerTest, StoredIntegersAreDecimal) {
  const Outcome r = run(R"(store: { Padded: 0042, Hex: 0x10, Negative: -7, Fraction: 1.5, Quoted: "12" }
steps:
  - expect: { store: { Padded: 42, Hex: "0x10", Negative: -7, Fraction: "1.5", Quoted: "12" } }
  - store: { Octal: 010 }
  - expect: { store: { Octal: 10 } }
)");
  EXPECT_EQ(r.code, 0) << r.err;
  // 2147483648 is one above the largest 32-bit integer. In the script's opening store map it makes
  // the script refused with code 2, whereas a store step with such a value fails with code 1.
  const Outcome big = run("store: { Big: 2147483648 }\nsteps: []\n");
  EXPECT_EQ(big.code, 2);
  EXPECT_NE(big.err.find("outside the stored integers' range"), std::string::npos) << big.err;
}

// Without a data folder of its own, every run starts from nothing.
TEST_F(ScriptRunnerTest, EachRunWithoutADataFolderStartsFresh) {
  const auto file = dir_.path() / "fresh.yaml";
  std::ofstream(file) << "content: " << kFixture.string() << "\nsteps:\n  - expect: { coins: 0 }\n  - store: { Seen: 1 }\n"
                      << "  - expect: { store: { Seen: 1 } }\n";
  for (int i = 0; i < 2; ++i) {
    std::ostringstream out, err;
    EXPECT_EQ(runScript(file, ScriptOptions{}, out, err), 0) << err.str();
  }
  std::ofstream(file) << "content: " << kFixture.string() << "\nsteps:\n  - expect: { store: { Seen: 0 } }\n";
  std::ostringstream out, err;
  EXPECT_EQ(runScript(file, ScriptOptions{}, out, err), 0) << err.str();
}

// --no-save: the run's analytics are checked in memory and nothing reaches the data folder.
TEST_F(ScriptRunnerTest, ARunThatSavesNothingWritesNothing) {
  const auto file = dir_.path() / "fail.yaml";
  std::ofstream(file) << "content: " << SNIPER_SOURCE_DIR << "/tests/fixtures/mission\nstore: { Tutorial: 1, Points: 2500 }\nstart: GamePlay\n"
                      << "steps:\n  - frames: 1\n  - call: { target: /GameManager#QuestManager, op: QuestFail, args: [false] }\n"
                      << "  - expect: { analytics: ['\"Fail\":\"LevelNo 0\"'], coins: 250 }\n";
  ScriptOptions options;
  options.dataDir = dir_.path() / "data";
  options.saveProgress = false;
  std::ostringstream out, err;
  EXPECT_EQ(runScript(file, options, out, err), 0) << err.str();
  EXPECT_FALSE(std::filesystem::exists(options.dataDir));
}

// The same script runs twice: the missing folder is refused with code 2, then the content option
// makes it pass. Both runs write to the same streams, so the error text shown if the second fails
// also holds the first one's message.
TEST_F(ScriptRunnerTest, TheCommandLinesContentOverridesTheScripts) {
  const auto file = dir_.path() / "elsewhere.yaml";
  std::ofstream(file) << "content: /no/such/content\nsteps:\n  - expect: { scene: Menu }\n";
  std::ostringstream out, err;
  EXPECT_EQ(runScript(file, ScriptOptions{}, out, err), 2);
  EXPECT_NE(err.str().find("no content folder at /no/such/content"), std::string::npos) << err.str();
  ScriptOptions options;
  options.content = kFixture;
  EXPECT_EQ(runScript(file, options, out, err), 0) << err.str();
}

// Presets are in place before the first step, with GamePlay already the current scene. The quoted
// Code stays text while Points is an integer, and a later store step replaces a preset value.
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
