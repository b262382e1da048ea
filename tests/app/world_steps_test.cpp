// The world's script steps on the mission fixture: shooting, and hit points, positions and
// rotations as expectations.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_runner.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper::app {
namespace {

// An absolute path, because it is written into a script that lives in a temporary directory.
const std::filesystem::path kMission = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission";

// What one script run left behind: the exit code, 0 when the steps passed and 1 when one failed,
// and the two streams, with events in `out` and the failure message in `err`.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Main-story mission 0 with the plain gun, the briefing confirmed, then `steps`.
Outcome run(const testing::TempDir& dir, const std::string& steps, bool events = false) {
  const auto file = dir.path() / "script.yaml";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before runScript opens it. `steps` is appended as raw text to the YAML list, so each step has
  // to begin with two spaces and a dash to line up with those above it.
  std::ofstream(file) << "content: " << kMission.string() << R"(
store: { Tutorial: 1, LevelType: 0, CurrentLevel: 0, Points: 300, P_Type: 0, P_Level: 0 }
start: GamePlay
steps:
  - frames: 1
  - press: /PopUps/InstructionPanel/OkBtn
  - wait: 2.1
)" << steps;
  std::ostringstream out, err;
  ScriptOptions options;
  // Saved data goes under the test's own directory, so one run's store cannot leak into another.
  options.dataDir = dir.path() / "data";
  options.events = events;
  const int code = runScript(file, options, out, err);
  return {code, out.str(), err.str()};
}

// The two shots take the sedan to -20, so hit points are not clamped at zero, and the guard and
// player stay at 100. The sedan's position is checked with a margin of 2, the other one as a plain
// vector. The angles 450 and 360 name the same orientation as 90 and 0, one full turn further on.
TEST(WorldSteps, ShootAimsAtTheTargetAndTheExpectationsReadTheWorld) {
  testing::TempDir dir;
  const Outcome r = run(dir, R"(  - shoot: { target: /Levels/Story 0/White Sedan, times: 2 }
  - expect:
      hit_points: { /Levels/Story 0/White Sedan: -20, /Levels/Story 0/Guard: 100, /Player/FPS Player: 100 }
      position: { /Levels/Story 0/Guard Route/P0: [145, 0, 60], /Levels/Story 0/White Sedan: { near: [160, 0.75, 56], within: 2 } }
      rotation: { /Levels/Story 0: [0, 90, 0], /Levels/Story 0/Guard Route: [0, 450, 360] }
  - shoot: { at: [100, 1.6, 150] }
)",
                        true);
  EXPECT_EQ(r.code, 0) << r.err;
  // These lines are present because the run was asked for events. The path shows what the shot
  // hit; an empty path, checked next, means it hit nothing.
  EXPECT_NE(r.out.find(R"("struck":"/Levels/Story 0/White Sedan")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("struck":"")"), std::string::npos) << r.out;  // the shot into the sky
}

using ::sniper::testing::PrintTo;  // cases print as their names

// `step` is appended to the script by run(), so it carries its own indentation and line end.
// `message` is a part of the expected error text, and `name` serves both the case name and the
// printer.
struct Mistake {
  const char* name;
  const char* step;
  const char* message;
};

class WorldStepMistake : public ::testing::TestWithParam<Mistake> {};

TEST_P(WorldStepMistake, FailsTheStepWithAClearMessage) {
  testing::TempDir dir;
  const Outcome r = run(dir, GetParam().step);
  // The exit code alone would also be satisfied by a failure in the opening steps; the message
  // ties it to the step under test.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Several expectations miss by a single unit, such as 99 hit points against the guard's 100 or 91
// degrees against 90, so a comparison that is too loose shows up here. Other rows are malformed
// steps, which must be refused with the offending field named. Six shots are more than the clip
// holds, so that row fails while shooting and not on its syntax.
INSTANTIATE_TEST_SUITE_P(
    Steps, WorldStepMistake,
    ::testing::Values(Mistake{"ShootMissingObject", "  - shoot: /Levels/Story 0/Nothing\n", "no object at /Levels/Story 0/Nothing"},
                      Mistake{"ShootAtTwoNumbers", "  - shoot: { at: [1, 2] }\n", "shoot's at needs [x, y, z]"},
                      Mistake{"ShootTargetAndAt", "  - shoot: { target: /Levels/Story 0/Bus, at: [1, 2, 3] }\n", "shoot needs an object path"},
                      Mistake{"ShootZeroTimes", "  - shoot: { target: /Levels/Story 0/Guard, times: 0 }\n", "times needs a whole number"},
                      Mistake{"ShootPastTheClip", "  - shoot: { target: /Levels/Story 0/Guard, times: 6 }\n", "the weapon's clip is empty"},
                      Mistake{"HitPointsOfARoute", "  - expect: { hit_points: { /Levels/Story 0/Guard Route: 1 } }\n", "has no hit points"},
                      Mistake{"WrongHitPoints", "  - expect: { hit_points: { /Levels/Story 0/Guard: 99 } }\n", "hit points of /Levels/Story 0/Guard"},
                      Mistake{"WrongPosition", "  - expect: { position: { /Levels/Story 0: [100, 0, 51] } }\n", "position of /Levels/Story 0"},
                      Mistake{"PositionNearWithoutWithin", "  - expect: { position: { /Levels/Story 0: { near: [100, 0, 50] } } }\n", "needs { near"},
                      Mistake{"PositionWithinWithoutNear", "  - expect: { position: { /Levels/Story 0: { within: 1 } } }\n", "position of /Levels/Story 0 needs [x, y, z]"},
                      Mistake{"ShootBeyondAFloat", "  - shoot: { at: [1e39, 0, 0] }\n", "shoot's at needs a number from -3.4e38 to 3.4e38, found \"1e39\""},
                      Mistake{"PositionWithinInfinity", "  - expect: { position: { /Levels/Story 0: { near: [0, 0, 0], within: .inf } } }\n", "within: finite distance }, found"},
                      Mistake{"MoveToNaN", "  - move: { target: /Player, to: [.nan, 0, 0] }\n", "move's to needs a number"},
                      Mistake{"WrongRotation", "  - expect: { rotation: { /Levels/Story 0: [0, 91, 0] } }\n", "rotation of /Levels/Story 0"}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sniper::app
