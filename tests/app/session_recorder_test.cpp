#include "session_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/engine/content.h"
#include "platform/store/coin_wallet.h"
#include "script_runner.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

// A person's session on the default content from a first start: the calendar's prize, the
// name typed in the shop, a drag across the shop, on to level selection. The recorded script
// replays headless to the same scene and coins, and what was typed is stored again.
class SessionReplay : public ::testing::Test {
 protected:
  SessionReplay()
      : rt_({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "content", .dataDir = dir_.path() / "played", .seed = 3}),
        recorder_((rt_.loadSceneNow(rt_.content().firstScene()), rt_), 3) {
    input_.setListener(&recorder_);
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      input_.beforeStep();
      rt_.step();
    }
  }
  void click(const std::string& path) {
    const ui::Layout layout = input_.layout();
    const ui::Widget* w = layout.find(path);
    ASSERT_NE(w, nullptr) << path << " is not shown";
    input_.press(w->rect.centre());
    input_.release(w->rect.centre());
  }

  testing::TempDir dir_;
  engine::Runtime rt_;
  SessionRecorder recorder_;
  input::InputLayer input_{rt_};
};

TEST_F(SessionReplay, ARecordedSessionReplaysToTheSameEndState) {
  play(20);
  click("/Canvas/MainPanel/DailyRewardBtn");
  play(3);
  click("/Canvas/DailyReward/ClaimBtn");
  play(5);
  click("/Canvas/DailyReward/RewardPopup/OkBtn");
  click("/Canvas/DailyReward/CloseBtn");
  play(2);
  click("/Canvas/MainPanel/PlayBtn");
  click("/Canvas/ChoosePlayer/Player0Btn");
  play(10);
  click("/Canvas/InApp/NameBtn");
  click("/Canvas/NamePnl/Field");
  input_.text("Ada");
  input_.key(input::Key::Backspace);
  input_.text("a");
  click("/Canvas/NamePnl/SaveBtn");
  input_.press({700, 300});
  play(4);
  input_.move({760, 320});
  play(4);
  input_.release({800, 330});
  click("/Canvas/InApp/PlayBtn");
  play(150);
  ASSERT_EQ(rt_.sceneName(), "LevelSelection");
  ASSERT_GT(rt_.wallet().balance(), 0);

  const std::string script = recorder_.script();
  EXPECT_NE(script.find("touch_drag: { from: [700, 300], to: [800, 330], frames: 8 }"), std::string::npos) << script;
  const auto file = dir_.path() / "session.yaml";
  std::ofstream(file) << script << "  - expect: { store: { PlayerName: \"Ada\" } }\n";
  ScriptOptions options;
  options.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "content";
  options.dataDir = dir_.path() / "replayed";
  std::ostringstream out, err;
  EXPECT_EQ(runScript(file, options, out, err), 0) << err.str() << script;
}

}  // namespace
}  // namespace sniper::app
