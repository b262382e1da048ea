// Stored progress outlives the process: a later run with the same data folder reads what an
// earlier one wrote, even when the earlier one was killed right after writing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/temp_dir.h"

namespace {

int runSniper(const std::filesystem::path& script, const std::filesystem::path& data) {
  const std::string command = std::string(SNIPER_SNIPER_EXE) + " run '" + script.string() + "' --data-dir '" +
                              data.string() + "' > /dev/null 2>&1";
  return std::system(command.c_str());
}

TEST(Persistence, AKeyWrittenByOneRunIsReadByTheNextEvenAfterAKill) {
  sniper::testing::TempDir dir;
  const std::string content = "content: " + std::string(SNIPER_SOURCE_DIR) + "/tests/fixtures/runner\n";
  const auto writer = dir.path() / "writer.yaml";
  const auto reader = dir.path() / "reader.yaml";
  std::ofstream(writer) << content << "coins: 70\nsteps:\n  - store: { MainStory: 4, Info: kept }\n  - kill: true\n";
  std::ofstream(reader) << content << "steps:\n  - expect: { store: { MainStory: 4, Info: kept }, coins: 70 }\n";

  EXPECT_NE(runSniper(writer, dir.path() / "data"), 0);  // killed
  EXPECT_EQ(runSniper(reader, dir.path() / "data"), 0);
  EXPECT_NE(runSniper(reader, dir.path() / "other"), 0);  // another folder knows nothing of it
}

}  // namespace
