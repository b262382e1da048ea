// Where the store waits for the disk: never inside a write (the game's thread calls it mid
// frame), only when it settles between scenes, and not at all to make a new data folder.
// Syncs are counted through a file system layer that wraps SQLite's own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"

namespace sniper::store {
namespace {

using sniper::testing::TempDir;

// SQLite's default file system, with every sync of a file (or of its folder) counted.
class CountedSyncs {
 public:
  CountedSyncs() {
    real_ = sqlite3_vfs_find(nullptr);
    counting_ = *real_;
    counting_.zName = "counting-syncs";
    counting_.xOpen = &CountedSyncs::open;
    sqlite3_vfs_register(&counting_, 1);
  }
  ~CountedSyncs() {
    sqlite3_vfs_unregister(&counting_);
    sqlite3_vfs_register(real_, 1);
  }
  CountedSyncs(const CountedSyncs&) = delete;
  CountedSyncs& operator=(const CountedSyncs&) = delete;
  static int count() { return syncs_; }

 private:
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = real_->xOpen(real_, name, file, flags, outFlags);
    if (code == SQLITE_OK && file->pMethods) {
      // The file stays the real one; only its table of methods is swapped for a counting copy.
      realMethods_ = file->pMethods;
      methods_ = *file->pMethods;
      methods_.xSync = &CountedSyncs::sync;
      file->pMethods = &methods_;
    }
    return code;
  }
  static int sync(sqlite3_file* file, int flags) {
    ++syncs_;
    return realMethods_->xSync(file, flags);
  }

  static inline sqlite3_vfs* real_ = nullptr;
  static inline const sqlite3_io_methods* realMethods_ = nullptr;
  static inline sqlite3_io_methods methods_{};
  static inline int syncs_ = 0;
  sqlite3_vfs counting_{};
};

// The syncs inside `writes` writes, with a settle (a scene change) after every `perScene`.
int syncsInsideWrites(Database& database, int writes, int perScene) {
  ProgressStore store(database);
  int inside = 0;
  for (int i = 0; i < writes; ++i) {
    const int before = CountedSyncs::count();
    store.setInt("key" + std::to_string(i % 40), i);
    inside += CountedSyncs::count() - before;
    if ((i + 1) % perScene == 0) database.settle();
  }
  return inside;
}

TEST(StoreSyncs, ANewDataFolderIsMadeWithoutASync) {
  const CountedSyncs syncs;
  TempDir dir;
  const int before = CountedSyncs::count();
  Database database(dir.path() / "data");
  EXPECT_EQ(CountedSyncs::count() - before, 0);
}

TEST(StoreSyncs, NoWriteWaitsForASyncAcrossScenes) {
  const CountedSyncs syncs;
  TempDir dir;
  Database database(dir.path());
  const int before = CountedSyncs::count();
  EXPECT_EQ(syncsInsideWrites(database, 3000, 250), 0);
  EXPECT_GT(CountedSyncs::count(), before) << "settling syncs the log and the file";
}

TEST(StoreSyncs, ASettleWithNothingWrittenCostsNoSync) {
  const CountedSyncs syncs;
  TempDir dir;
  Database database(dir.path());
  syncsInsideWrites(database, 5, 5);  // written and settled
  const int before = CountedSyncs::count();
  database.settle();
  EXPECT_EQ(CountedSyncs::count() - before, 0);
}

}  // namespace
}  // namespace sniper::store
