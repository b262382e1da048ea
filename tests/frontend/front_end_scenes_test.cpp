// The mission fixture's front-end scenes load and open without a logged error.
#include <gtest/gtest.h>

#include "platform/engine/runtime.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"

namespace sniper {
namespace {

// The parameter is both the scene to load and the name of the test.
class FrontEndSceneTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontEndSceneTest, OpensCleanly) {
  testing::TempDir dir;
  engine::Runtime rt({.contentDir = std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission", .dataDir = dir.path()});
  rt.store().setInt("Tutorial", 1);
  rt.loadSceneNow(GetParam());
  // Running on for thirty frames also catches errors that are logged after the load, during the
  // first updates.
  rt.runFrames(30);
  // Only lines at Error level fail the test, each with its own text; warnings are let through.
  for (const auto& line : rt.log().lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrontEndSceneTest, ::testing::Values("MainMenu", "LevelSelection", "Loading"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace sniper
