// Where the store waits for the disk: never inside a write (the game's thread calls it mid
// frame), only when it settles between scenes, and not at all to make a new data folder.
// Syncs are counted through a file system layer that wraps SQLite's own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <list>
#include <string>

#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"

namespace sniper::store {
namespace {

using sniper::testing::TempDir;

// SQLite's default file system, with every sync of a file (or of its folder) counted, made the
// default for as long as one of these lives. SQLite gives each kind of file its own table of
// methods (the database file takes locks, its journal and log do not), so every table gets a
// counting copy of its own: a file closed through another kind's methods would keep its lock
// in SQLite's books after it is gone.
class CountedSyncs {
 public:
  CountedSyncs() { sqlite3_vfs_register(&counting(), 1); }
  ~CountedSyncs() { sqlite3_vfs_register(real(), 1); }  // the real one is the default again
  CountedSyncs(const CountedSyncs&) = delete;
  CountedSyncs& operator=(const CountedSyncs&) = delete;
  static int count() { return syncs_; }

 private:
  struct Copy {
    const sqlite3_io_methods* real;
    sqlite3_io_methods counting;
  };

  static sqlite3_vfs* real() {
    static sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    return vfs;
  }
  // Registered once for the whole process, under its own name.
  static sqlite3_vfs& counting() {
    static sqlite3_vfs vfs = [] {
      sqlite3_vfs copy = *real();
      copy.zName = "counting-syncs";
      copy.xOpen = &CountedSyncs::open;
      return copy;
    }();
    return vfs;
  }
  static std::list<Copy>& copies() {
    static std::list<Copy> all;  // a list: a file keeps pointing into its copy
    return all;
  }
  static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = real()->xOpen(real(), name, file, flags, outFlags);
    if (code != SQLITE_OK || file->pMethods == nullptr) return code;
    // The file stays the real one; only its table of methods is swapped for a counting copy.
    auto copy = std::find_if(copies().begin(), copies().end(), [&](const Copy& c) { return c.real == file->pMethods; });
    if (copy == copies().end()) {
      copy = copies().insert(copies().end(), Copy{file->pMethods, *file->pMethods});
      copy->counting.xSync = &CountedSyncs::sync;
    }
    file->pMethods = &copy->counting;
    return code;
  }
  static int sync(sqlite3_file* file, int flags) {
    ++syncs_;
    for (const Copy& copy : copies())
      if (&copy.counting == file->pMethods) return copy.real->xSync(file, flags);
    return SQLITE_IOERR_FSYNC;  // no file is opened without a copy
  }

  static inline int syncs_ = 0;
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
