/*
 * Edits content files under a running game and checks what ContentWatcher.poll makes of them. The
 * fixture writes the content to a temporary directory, then creates the runtime on it and loads
 * the Menu scene. Each test makes its watcher before it edits, as the files found then are what
 * the next poll compares with.
 */
#include "window/content_watcher.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/coin_wallet.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace sniper::app {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary, closed at the end of this statement, so no late flush can overwrite
  // the file time set below.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  // A later write in the same clock tick still counts as a change.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
}

std::string scene(const std::string& words) {
  return "scene: Menu\nobjects:\n  - name: Title\n    components: [{ type: Text, text: \"" + words + "\" }]\n";
}

class Watch : public ::testing::Test {
 protected:
  Watch() {
    write(dir_.path() / "content/build.yaml", "first: Menu\nscenes: [Menu]\n");
    write(dir_.path() / "content/scenes/Menu.yaml", scene("Hello"));
    // The optional lets the runtime start after the files are written.
    rt_.emplace(engine::RuntimeConfig{.contentDir = dir_.path() / "content", .dataDir = dir_.path() / "data"});
    rt_->loadSceneNow("Menu");
    rt_->wallet().set(70);
  }
  std::string title() { return rt_->findByPath("/Title")->getComponent<ui::Text>()->text(); }

  testing::TempDir dir_;
  std::optional<engine::Runtime> rt_;
};

TEST_F(Watch, ASavedSceneReloadsInPlaceKeepingTheCoins) {
  // Zero milliseconds lets polls follow each other at once.
  ContentWatcher watcher(dir_.path() / "content", std::chrono::milliseconds(0));
  EXPECT_FALSE(watcher.poll(*rt_).changed);
  write(dir_.path() / "content/scenes/Menu.yaml", scene("Hello again"));
  const ContentWatcher::Outcome o = watcher.poll(*rt_);
  EXPECT_TRUE(o.changed);
  EXPECT_EQ(o.mistake, "");
  EXPECT_EQ(title(), "Hello again");
  EXPECT_EQ(rt_->wallet().balance(), 70);
}

TEST_F(Watch, AMistakeIsToldWithItsFileAndLineAndTheSceneStaysAsItWas) {
  ContentWatcher watcher(dir_.path() / "content", std::chrono::milliseconds(0));
  // The unknown component type stands on the fourth line of this text, hence Menu.yaml:4 below.
  write(dir_.path() / "content/scenes/Menu.yaml", "scene: Menu\nobjects:\n  - name: Title\n    components: [{ type: NoSuchThing }]\n");
  const ContentWatcher::Outcome o = watcher.poll(*rt_);
  EXPECT_TRUE(o.changed);
  EXPECT_NE(o.mistake.find("Menu.yaml:4"), std::string::npos) << o.mistake;
  EXPECT_EQ(title(), "Hello");
  // The same watcher and runtime must recover once the file is mended.
  write(dir_.path() / "content/scenes/Menu.yaml", scene("Fixed"));
  EXPECT_EQ(watcher.poll(*rt_).mistake, "");
  EXPECT_EQ(title(), "Fixed");
}

}  // namespace
}  // namespace sniper::app
