// Analytics events as JSON lines in the data folder.
#include "platform/sdk/analytics.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "support/temp_dir.h"

namespace sniper::sdk {
namespace {

// Reads the file back without line ends. A file that cannot be opened gives an empty list, so a
// missing file shows up as a mismatch.
std::vector<std::string> lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// An event without parameters leaves out the "params" key altogether.
TEST(AnalyticsTest, WritesOneJsonLinePerEventInTheDataFolder) {
  // Declared before the runtime, so the folder outlives it.
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  analytics(rt).logEvent("progress", "Fail", "LevelNo 3");
  analytics(rt).logLevelUp();
  EXPECT_EQ(analytics(rt).file(), dir.path() / "analytics.jsonl");
  EXPECT_EQ(lines(analytics(rt).file()),
            (std::vector<std::string>{R"({"event":"progress","params":{"Fail":"LevelNo 3"}})", R"({"event":"level_up"})"}));
}

TEST(AnalyticsTest, EscapesTextSoEveryLineStaysOneJsonValue) {
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  analytics(rt).logEvent("pro\"gress", "a\\b", "line\nbreak\x01");
  EXPECT_EQ(lines(analytics(rt).file()),
            std::vector<std::string>{R"({"event":"pro\"gress","params":{"a\\b":"line\nbreak\u0001"}})"});
}

TEST(AnalyticsTest, AGameThatSavesNothingKeepsItsEventsInMemoryOnly) {
  testing::TempDir dir;
  // The data folder does not exist yet, so the last check also catches a folder created for
  // nothing.
  engine::Runtime rt({.dataDir = dir.path() / "data", .saveProgress = false});
  analytics(rt).logEvent("progress", "Fail", "LevelNo 3");
  analytics(rt).logLevelUp();
  EXPECT_EQ(analytics(rt).lines(),
            (std::deque<std::string>{R"({"event":"progress","params":{"Fail":"LevelNo 3"}})", R"({"event":"level_up"})"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

TEST(AnalyticsTest, KeepsTheNewestLinesInMemory) {
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path(), .saveProgress = false});
  // Five events too many: numbers 0 to 4 are pushed out and number 5 becomes the oldest one kept.
  for (size_t i = 0; i < Analytics::kMaxKeptLines + 5; ++i) analytics(rt).logEvent("n", "i", std::to_string(i));
  ASSERT_EQ(analytics(rt).lines().size(), Analytics::kMaxKeptLines);
  EXPECT_EQ(analytics(rt).lines().front(), R"({"event":"n","params":{"i":"5"}})");
}

TEST(AnalyticsTest, AnUnwritableFileIsLoggedAndTheGameGoesOn) {
  testing::TempDir dir;
  engine::Runtime rt({.dataDir = dir.path()});
  // A folder cannot be opened for writing as a file, so the write fails; the event call must then
  // log a message and return normally.
  std::filesystem::create_directory(dir.path() / "analytics.jsonl");  // a folder where the file should be
  analytics(rt).logLevelUp();
  EXPECT_TRUE(rt.log().contains("analytics: could not write an event"));
}

}  // namespace
}  // namespace sniper::sdk
