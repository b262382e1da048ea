// The game opens its data folder at start: a folder it cannot use stops `sniper run` and
// `sniper play` with one clear line and exit code 3, unless --no-save asks to play without
// saving; a damaged save is set aside and the game starts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = sniper::testing::SniperOutcome;  // output holds stdout and stderr

// Merging stderr into stdout through the shell lets one string answer both what was said and how
// often.
Outcome sniper(const std::string& arguments) { return sniper::testing::runSniper(arguments + " 2>&1"); }

// The search resumes one character after the last hit, so overlapping matches count too: "aa"
// occurs twice in "aaa". The part must not be empty, since an empty string matches at each
// position.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each test gets its own temporary folder holding a small passing script and a plain file that
// stands where a data folder is expected. The helpers only build argument strings; nothing runs
// until the string is handed to sniper().
class StoreStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before a child process reads it.
    std::ofstream(script_) << "content: " << SNIPER_SOURCE_DIR << "/tests/fixtures/runner\n"
                           << "steps:\n  - frames: 2\n  - expect: { coins: 0 }\n";
    std::ofstream(blocker_) << "a file where the data folder should be";
  }
  // The single quotes keep a path with spaces in one shell argument; a path that itself holds a
  // single quote would break the command.
  std::string run(const fs::path& data, const std::string& more = "") {
    return "run '" + script_.string() + "' --data-dir '" + data.string() + "' " + more;
  }
  std::string play(const fs::path& data, const std::string& more = "") {
    return "play --seconds 0.2 --content '" + std::string(SNIPER_SOURCE_DIR) + "/tests/fixtures/runner' --data-dir '" +
           data.string() + "' " + more;
  }

  // Members are built in declaration order, and the two paths below start from dir_.path(), so
  // dir_ must stay first.
  sniper::testing::TempDir dir_;
  fs::path script_ = dir_.path() / "script.yaml";
  fs::path blocker_ = dir_.path() / "blocker";
};

TEST_F(StoreStart, AFolderThatCannotBeOpenedIsOneLineAndExitCode3) {
  // Both commands meet two kinds of unusable folder: a path that is a regular file, and a path
  // whose parent is one, so that the folder cannot be created either.
  for (const std::string& command : {run(blocker_), play(blocker_), run(blocker_ / "data"), play(blocker_ / "data")}) {
    const Outcome outcome = sniper(command);
    EXPECT_EQ(outcome.code, 3) << command << "\n" << outcome.output;
    // One newline in the merged output means one line over both streams, so an extra warning would
    // fail here as well.
    EXPECT_EQ(count(outcome.output, "\n"), 1u) << outcome.output;
    EXPECT_NE(outcome.output.find("cannot open the data folder"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("--no-save"), std::string::npos) << outcome.output;
  }
}

TEST_F(StoreStart, AFolderHeldByAnotherRunningGameIsRefusedBeforeAnyScene) {
  { ASSERT_EQ(sniper(run(dir_.path() / "data")).code, 0); }
  // The successful run above has already created the folder and gone through a normal start, so
  // the refusal below can only come from the lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "data/progress.db").c_str(), &other), SQLITE_OK);
  // The exclusive transaction takes the lock at once instead of at the first write. The locking
  // mode matters as well: on a database in WAL mode, BEGIN EXCLUSIVE alone would still let another
  // process read.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  const Outcome outcome = sniper(run(dir_.path() / "data"));
  // Closing comes after the second run, because it ends the open transaction and gives up the
  // lock.
  sqlite3_close(other);
  EXPECT_EQ(outcome.code, 3) << outcome.output;
  EXPECT_EQ(outcome.output.find("loaded"), std::string::npos) << outcome.output;
}

TEST_F(StoreStart, NoSavePlaysOnAStoreInMemoryAndSaysSoOnce) {
  for (const std::string& command : {run(blocker_, "--no-save"), play(blocker_, "--no-save")}) {
    const Outcome outcome = sniper(command);
    EXPECT_EQ(outcome.code, 0) << command << "\n" << outcome.output;
    EXPECT_EQ(count(outcome.output, "playing without saving"), 1u) << outcome.output;
  }
  // The blocking file must survive as it was: playing without saving may not replace it with a
  // folder.
  EXPECT_TRUE(fs::is_regular_file(blocker_));
}

TEST_F(StoreStart, ADamagedSaveIsSetAsideAndTheGameStarts) {
  fs::create_directories(dir_.path() / "data");
  // An SQLite database starts with a fixed header, so 4096 letters G are a file that exists and
  // has content but is no database.
  std::ofstream(dir_.path() / "data/progress.db") << std::string(4096, 'G');
  const Outcome outcome = sniper(run(dir_.path() / "data", "--events"));
  EXPECT_EQ(outcome.code, 0) << outcome.output;
  // Only the start of the new name is compared, which leaves its ending free to vary.
  EXPECT_NE(outcome.output.find("moved to " + (dir_.path() / "data/progress.db.damaged-").string()), std::string::npos)
      << outcome.output;
  EXPECT_EQ(sniper(run(dir_.path() / "data")).code, 0);  // and every later start too
}

}  // namespace
