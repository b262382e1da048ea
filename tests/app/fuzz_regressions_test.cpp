// Every input a fuzz target once crashed or hung on is played again, through the same reader,
// under the sanitizers in CI: a fix that comes undone shows here without a fuzz build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_inputs.h"

namespace {

namespace fs = std::filesystem;

void replay(const std::string& target, void (*reader)(std::string_view)) {
  const fs::path folder = fs::path(SNIPER_SOURCE_DIR) / "tests/fuzz/regressions" / target;
  if (!fs::is_directory(folder)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(entry.path().string());
    reader(bytes);
  }
}

TEST(FuzzRegressions, SceneFilesReplayWithoutACrash) { replay("scene_file", sniper::fuzz::sceneFile); }
TEST(FuzzRegressions, TemplateFoldersReplayWithoutACrash) { replay("template_folder", sniper::fuzz::templateFolder); }
TEST(FuzzRegressions, PlayScriptsReplayWithoutACrash) { replay("play_script", sniper::fuzz::playScript); }
TEST(FuzzRegressions, AdConfigurationsReplayWithoutACrash) { replay("ad_config", sniper::fuzz::adConfig); }
TEST(FuzzRegressions, PromotionPicturesReplayWithoutACrash) {
  replay("promotion_picture", sniper::fuzz::promotionPicture);
}

}  // namespace
