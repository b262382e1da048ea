// The store under faults: a full disk, a folder held by another program, a folder it may not
// write, and a damaged file. None of them may lose a value the game wrote, throw at a write,
// or keep the game from opening.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace sniper::store {
namespace {

namespace fs = std::filesystem;
using sniper::testing::FullDisk;
using sniper::testing::TempDir;

struct Reports {
  std::vector<std::string> problems;
  std::vector<std::string> notices;
  Report sink() {
    return [this](Severity severity, const std::string& message) {
      (severity == Severity::Problem ? problems : notices).push_back(message);
    };
  }
};

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> damagedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("progress.db.damaged-") &&
        !entry.path().string().ends_with("-wal"))
      found.push_back(entry.path());
  return found;
}

// ---- a full disk ----

class StoreFullDisk : public ::testing::Test {
 protected:
  TempDir dir_;
  Reports reports_;
};

TEST_F(StoreFullDisk, AFailedWriteStaysInEffectIsReportedOnceAndCatchesUpLater) {
  {
    Database database(dir_.path(), reports_.sink());
    ProgressStore store(database);
    CoinWallet wallet(database);
    store.setInt("MainStory", 1);
    {
      FullDisk full;
      EXPECT_NO_THROW(store.setInt("MainStory", 2));
      EXPECT_NO_THROW(store.setString("Info", "next"));
      EXPECT_TRUE(wallet.add(400));
      // Every later read in the run sees what was written.
      EXPECT_EQ(store.getInt("MainStory"), 2);
      EXPECT_EQ(store.getString("Info"), "next");
      EXPECT_TRUE(store.hasKey("Info"));
      EXPECT_EQ(wallet.balance(), 400);
      database.settle();  // still full: nothing changes, nothing more is said
      ASSERT_EQ(reports_.problems.size(), 1u);
      EXPECT_TRUE(database.hasPending());
    }
    EXPECT_NE(reports_.problems[0].find("disk"), std::string::npos) << reports_.problems[0];
    EXPECT_NE(reports_.problems[0].find(database.file().string()), std::string::npos) << reports_.problems[0];
    store.setInt("Tutorial", 1);  // the next write takes everything pending with it
    EXPECT_FALSE(database.hasPending());
    ASSERT_EQ(reports_.notices.size(), 1u);
  }
  Database reopened(dir_.path());
  ProgressStore store(reopened);
  EXPECT_EQ(store.getInt("MainStory"), 2);
  EXPECT_EQ(store.getString("Info"), "next");
  EXPECT_EQ(store.getInt("Tutorial"), 1);
  EXPECT_EQ(CoinWallet(reopened).balance(), 400);
}

TEST_F(StoreFullDisk, ASceneChangeRetriesWhatIsPending) {
  {
    Database database(dir_.path(), reports_.sink());
    ProgressStore store(database);
    {
      FullDisk full;
      store.setInt("DailyMissions", 3);
    }
    database.settle();
    EXPECT_FALSE(database.hasPending());
  }
  Database reopened(dir_.path());
  EXPECT_EQ(ProgressStore(reopened).getInt("DailyMissions"), 3);
}

TEST_F(StoreFullDisk, ASecondFailureAfterARecoveryIsReportedAgain) {
  Database database(dir_.path(), reports_.sink());
  ProgressStore store(database);
  for (int round = 1; round <= 2; ++round) {
    {
      FullDisk full;
      store.setInt("Round", round);
      store.setInt("Other", round);
    }
    database.settle();
  }
  EXPECT_EQ(reports_.problems.size(), 2u);
  EXPECT_EQ(reports_.notices.size(), 2u);
  EXPECT_FALSE(database.hasPending());
  EXPECT_EQ(store.getInt("Round"), 2);
}

// ---- checkpoints ----

// Copying the log into the file is the slowest thing the store does, so writes never do it
// (a write's cost stays flat); settle(), between scenes, does.
TEST(StoreCheckpoint, WritesLeaveTheLogToSettle) {
  TempDir dir;
  Database database(dir.path());
  ProgressStore store(database);
  const fs::path file = dir.path() / "progress.db";
  const auto before = fs::file_size(file);
  for (int i = 0; i < 2000; ++i) store.setInt("key" + std::to_string(i), i);  // past SQLite's own 1000 pages
  EXPECT_EQ(fs::file_size(file), before);
  database.settle();
  EXPECT_GT(fs::file_size(file), before);
  EXPECT_EQ(store.getInt("key1999"), 1999);
}

// ---- a folder that cannot be opened ----

TEST(StoreHeld, AFileLockedByAnotherProgramIsAClearErrorAndIsNotTakenForDamage) {
  TempDir dir;
  { Database first(dir.path()); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "progress.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  try {
    Database second(dir.path());
    ADD_FAILURE() << "opened a file another connection holds";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
}

// Runs `body` as a user without root's power over file permissions; true when it returned true.
bool asUnprivilegedUser(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && body();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Refused with a message naming the folder and, when given, saying `why`.
bool refusedWithPath(const fs::path& folder, const std::string& why = "") {
  try {
    Database database(folder);
    return false;
  } catch (const StoreError& e) {
    const std::string message = e.what();
    return message.find(folder.string()) != std::string::npos && message.find(why) != std::string::npos;
  }
}

TEST(StoreReadOnly, AFolderThatMayNotBeWrittenIsAClearError) {
  TempDir dir;
  const fs::path empty = dir.path() / "empty";
  const fs::path kept = dir.path() / "kept";
  fs::create_directories(empty);
  { Database database(kept); }
  for (const fs::path& folder : {empty, kept})
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // SQLite itself says "disk I/O error (in: PRAGMA journal_mode=WAL)": the message gives the cause.
  EXPECT_TRUE(asUnprivilegedUser([&] { return refusedWithPath(empty, "is read-only"); })) << "a folder without a database";
  EXPECT_TRUE(asUnprivilegedUser([&] { return refusedWithPath(kept, "is read-only"); })) << "a folder with one";
  for (const fs::path& folder : {empty, kept}) fs::permissions(folder, fs::perms::owner_all);
}

// ---- a damaged file ----

// A database with enough rows to span several pages, closed so that all of it is in the file.
void writeSave(const fs::path& folder) {
  Database database(folder);
  ProgressStore store(database);
  for (int i = 0; i < 200; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct Damage {
  std::string name;
  std::function<void(const fs::path& file)> apply;
};

void overwrite(const fs::path& file, std::streamoff at, size_t bytes) {
  std::mt19937 random(7);
  std::string noise(bytes, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

const Damage kDamages[] = {
    {"RandomBytes",
     [](const fs::path& file) {
       fs::resize_file(file, 8192);
       overwrite(file, 0, 8192);
     }},
    {"CutShort", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 300); }},
    {"OneGarbagePage", [](const fs::path& file) { overwrite(file, 1024 * 3, 1024); }},
};

class StoreDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(StoreDamaged, IsMovedAsideReportedAndAFreshOneStarted) {
  TempDir dir;
  writeSave(dir.path());
  const fs::path file = dir.path() / "progress.db";
  GetParam().apply(file);
  const std::string damagedBytes = readBytes(file);

  Reports reports;
  {
    Database database(dir.path(), reports.sink());
    ProgressStore store(database);
    EXPECT_FALSE(store.hasKey("key1"));
    store.setInt("MainStory", 1);
    EXPECT_EQ(store.getInt("MainStory"), 1);
  }
  const std::vector<fs::path> kept = damagedCopies(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readBytes(kept[0]), damagedBytes);  // kept as it was, never deleted
  ASSERT_EQ(reports.problems.size(), 1u);
  EXPECT_NE(reports.problems[0].find(kept[0].string()), std::string::npos) << reports.problems[0];

  // The fresh file is sound: the next start opens it as it is.
  Database again(dir.path());
  EXPECT_EQ(ProgressStore(again).getInt("MainStory"), 1);
  EXPECT_EQ(damagedCopies(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamaged, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return info.param.name; });

TEST(StoreDamagedTwice, EachDamagedFileIsKeptUnderItsOwnName) {
  TempDir dir;
  for (int round = 0; round < 2; ++round) {
    writeSave(dir.path());
    overwrite(dir.path() / "progress.db", 0, 100);
    Database database(dir.path());
  }
  EXPECT_EQ(damagedCopies(dir.path()).size(), 2u);
}

}  // namespace
}  // namespace sniper::store
