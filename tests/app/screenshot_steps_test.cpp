/*
 * Checks how the screenshot step works with a ScriptFront, the interface through which a script
 * run reaches a display. The fixture writes a script, hands runScript the front it was given and
 * returns the exit code. FakeFront only records its calls, so the tests can compare them with the
 * steps. A null front stands for a headless run, in which the step still passes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_runner.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

const std::filesystem::path kFixture = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/runner";

// A front that remembers what it was asked for.
class FakeFront : public ScriptFront {
 public:
  void show(engine::Runtime&) override { ++shown; }
  // The scene name is read at the moment of the call, so each entry also shows which scene was
  // loaded when the shot was asked for.
  void screenshot(engine::Runtime& rt, const std::string& name) override { shots.push_back(name + "@" + rt.sceneName()); }
  int shown = 0;
  std::vector<std::string> shots;
};

class ScreenshotStep : public ::testing::Test {
 protected:
  // The front is borrowed for the length of the call, so a caller can keep it on its own stack and
  // inspect it afterwards.
  int run(const std::string& steps, ScriptFront* front, std::string* err = nullptr) {
    const auto file = dir_.path() / "script.yaml";
    std::ofstream(file) << "content: " << kFixture.string() << "\nsteps:\n" << steps;
    std::ostringstream out, errors;
    ScriptOptions options;
    options.dataDir = dir_.path() / "data";
    options.front = front;
    const int code = runScript(file, options, out, errors);
    if (err) *err = errors.str();
    return code;
  }
  testing::TempDir dir_;
};

TEST_F(ScreenshotStep, DoesNothingHeadless) { EXPECT_EQ(run("  - screenshot: menu\n  - frames: 1\n", nullptr), 0); }

TEST_F(ScreenshotStep, AFrontTakesEachShotAndShowsEveryStep) {
  FakeFront front;
  ASSERT_EQ(run("  - screenshot: menu\n  - frames: 2\n  - screenshot: menu-2.after_frames\n", &front), 0);
  EXPECT_EQ(front.shots, (std::vector<std::string>{"menu@Menu", "menu-2.after_frames@Menu"}));
  // Three is the number of steps in the script; frames: 2 is one of them.
  EXPECT_EQ(front.shown, 3);
}

// A name becomes a file in the screenshot folder: nothing that could leave it is taken.
TEST_F(ScreenshotStep, RefusesNamesThatAreNotPlainFileNames) {
  // The quoted pair is an empty YAML string and [1, 2] a list rather than a text. Dots, dashes and
  // underscores are fine inside a name, as menu-2.after_frames shows above, but a leading dot is
  // not.
  for (const char* name : {"../up", "/etc/passwd", "a/b", ".hidden", "\"\"", "with space", "[1, 2]",
                           "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
    FakeFront front;
    std::string err;
    EXPECT_EQ(run(std::string("  - screenshot: ") + name + "\n", &front, &err), 1) << name;
    EXPECT_NE(err.find("screenshot needs a plain name"), std::string::npos) << err;
    // A refused name must not reach the front at all; the failing exit code alone would not show
    // that.
    EXPECT_TRUE(front.shots.empty()) << name;
  }
}

}  // namespace
}  // namespace sniper::app
