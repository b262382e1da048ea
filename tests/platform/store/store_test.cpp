/*
 * Drives the saved progress store and the coin wallet through a real database file in a throwaway
 * folder. The StoreTest fixture opens one Database and hands it to a ProgressStore and a
 * CoinWallet, so the typed reads, size limits and coin sums run over one shared connection. The
 * tests about reopening, a killed process or foreign file contents open their own, and close it in
 * an inner scope before the next opening, because a second connection is refused while the first
 * lives. Refusals are checked as StoreError messages, which must name the path or key at fault.
 */
#include <gtest/gtest.h>

#include "../param_names.h"
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "support/case_printer.h"

namespace sniper::store {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device seed;
    // The process id and a random number together keep test processes running side by side out of
    // each other's folders.
    path_ = fs::temp_directory_path() /
            ("sniper-store-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  // Only a path: nothing here creates the "data" folder, so opening a Database on it has to.
  fs::path dataFolder() const { return path_ / "data"; }

 private:
  fs::path path_;
};

// Runs raw SQL on the database file, as an outside editor of the file would.
void editFile(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only, and the calling test runs on. Callers close
  // their own Database on the file before they come here.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The member order matters. The folder comes first and the database before the store and wallet
// that use it; destruction runs in reverse, so the connection is closed before its folder is
// removed.
class StoreTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  Database database_{folder_.dataFolder()};
  ProgressStore store_{database_};
  CoinWallet wallet_{database_};
};

TEST_F(StoreTest, OpeningCreatesTheDataFolderAndTheFile) {
  EXPECT_EQ(database_.file(), folder_.dataFolder() / "progress.db");
  EXPECT_TRUE(fs::is_regular_file(database_.file()));
}

TEST_F(StoreTest, MissingKeysReadAsTheCallersFallback) {
  EXPECT_EQ(store_.getInt("Tutorial"), 0);
  EXPECT_EQ(store_.getString("PlayerName"), "");
  EXPECT_EQ(store_.getInt("G_Type", -1), -1);
  EXPECT_EQ(store_.getString("Date", "never"), "never");
  EXPECT_FALSE(store_.hasKey("Tutorial"));
  EXPECT_EQ(wallet_.balance(), 0);
}

TEST_F(StoreTest, IntegersRoundTripAcrossTheFullRange) {
  for (int value : {0, 1, -1, 1500, INT_MAX, INT_MIN}) {
    store_.setInt("k", value);
    // The fallback 77 is none of the values tried, so a value that was lost cannot pass for one
    // that was read back.
    EXPECT_EQ(store_.getInt("k", 77), value);
  }
}

TEST_F(StoreTest, StringsRoundTripByteForByte) {
  const std::string values[] = {
      "",  // stored empty is not missing
      "Test",
      "h\xc3\xa9llo \xe2\x9c\x93",
      std::string("a\0b", 3),  // an embedded zero byte must not cut the value
      std::string(ProgressStore::kMaxStringBytes, 'x'),
  };
  for (const std::string& value : values) {
    store_.setString("k", value);
    // A non-empty fallback tells a stored empty string from a missing key: the first must come
    // back as "", not as "fallback".
    EXPECT_EQ(store_.getString("k", "fallback"), value);
    EXPECT_TRUE(store_.hasKey("k"));
  }
}

TEST_F(StoreTest, KeysAreDistinctByEveryByte) {
  // "AWP 1" is a prefix of "AWP 10" and differs from "awp 1" only in case, so prefix matching or
  // case folding would mix up the three values. "AWP" alone was never written and must stay
  // missing.
  store_.setInt("AWP 1", 1);
  store_.setInt("AWP 10", 2);
  store_.setInt("awp 1", 3);
  EXPECT_EQ(store_.getInt("AWP 1"), 1);
  EXPECT_EQ(store_.getInt("AWP 10"), 2);
  EXPECT_EQ(store_.getInt("awp 1"), 3);
  EXPECT_FALSE(store_.hasKey("AWP"));
}

TEST_F(StoreTest, WritingTheOtherTypeReplacesTheValue) {
  // A key holds one value of one type at a time. Reading it as the other type gives the caller's
  // fallback, as if the key were missing, while hasKey() still finds it.
  store_.setInt("k", 42);
  EXPECT_EQ(store_.getString("k", "fb"), "fb");

  store_.setString("k", "42");  // digits stay text: no conversion either way
  EXPECT_EQ(store_.getInt("k", -1), -1);
  EXPECT_EQ(store_.getInt("k"), 0);
  EXPECT_EQ(store_.getString("k", "fb"), "42");

  store_.setInt("k", 7);
  EXPECT_EQ(store_.getInt("k", -1), 7);
  EXPECT_EQ(store_.getString("k", "fb"), "fb");
  EXPECT_TRUE(store_.hasKey("k"));
}

// Two runtimes on one data folder would overwrite each other's progress; the second is told.
TEST(StoreOpen, ASecondConnectionIsRefusedUntilTheFirstCloses) {
  TempFolder folder;
  {
    Database database(folder.dataFolder());
    ProgressStore(database).setInt("MainStory", 2);
  }
  // Held by pointer so that the test can close this connection at a chosen moment, with reset(),
  // and then try the folder again.
  auto first = std::make_unique<Database>(folder.dataFolder());  // opened only to read
  try {
    Database second(folder.dataFolder());
    // FAIL() returns from the test rather than throwing, so the catch below sees only what the
    // Database constructor throws.
    FAIL() << "two connections held the same file";
  } catch (const StoreError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(first->file().string()), std::string::npos) << message;
    EXPECT_NE(message.find("another connection"), std::string::npos) << message;
  }
  first.reset();
  Database second(folder.dataFolder());
  EXPECT_EQ(ProgressStore(second).getInt("MainStory"), 2);
}

TEST(StorePersistence, ValuesSurviveReopeningTheDataFolder) {
  TempFolder folder;
  {
    Database database(folder.dataFolder());
    ProgressStore store(database);
    CoinWallet wallet(database);
    store.setInt("MainStory", 12);
    store.setString("PlayerName", "Ace");
    store.setString("Date", "x");
    store.setInt("Date", 3);  // the later type is the one that persists
    // 900 - 150 leaves the 750 read after reopening.
    wallet.set(900);
    wallet.add(-150);
  }
  Database database(folder.dataFolder());
  ProgressStore store(database);
  CoinWallet wallet(database);
  EXPECT_EQ(store.getInt("MainStory"), 12);
  EXPECT_EQ(store.getString("PlayerName"), "Ace");
  EXPECT_EQ(store.getInt("Date"), 3);
  EXPECT_EQ(store.getString("Date", "fb"), "fb");
  EXPECT_FALSE(store.hasKey("Tutorial"));
  EXPECT_EQ(wallet.balance(), 750);
}

TEST(StorePersistence, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
  TempFolder folder;
  pid_t child = fork();
  ASSERT_NE(child, -1);
  // The child must never return into the test runner, or it would run the remaining tests a second
  // time and remove the parent's folder. Each way out is therefore the signal or _exit(), which
  // skips destructors: 1 means something threw, 2 that the kill did not end it.
  if (child == 0) {
    // The child opens its own connection: one may not be carried across fork().
    try {
      Database database(folder.dataFolder());
      ProgressStore store(database);
      CoinWallet wallet(database);
      store.setInt("MainStory", 5);
      store.setString("Info", "after the kill");
      wallet.add(321);
      // Killed with the connection still open: no destructor, flush or close runs.
      raise(SIGKILL);
    } catch (...) {
      _exit(1);
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by SIGKILL proves that all three writes had returned without throwing. It also means the
  // child is gone, and its file locks with it, before the parent opens the same folder.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  Database database(folder.dataFolder());
  ProgressStore store(database);
  EXPECT_EQ(store.getInt("MainStory"), 5);
  EXPECT_EQ(store.getString("Info"), "after the kill");
  EXPECT_EQ(CoinWallet(database).balance(), 321);
}

using ::sniper::testing::PrintTo;  // cases print as their names

// Only the sizes are given; the test builds a key of that many 'k's and a value of that many 'v's.
struct BoundCase {
  const char* name;
  size_t keyBytes;
  size_t valueBytes;
  bool accepted;
};

// StoreTest is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StoreBounds : public StoreTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(StoreBounds, OversizedOrEmptyInputIsRefusedAndLeavesTheStoreUnchanged) {
  const BoundCase& c = GetParam();
  const std::string key(c.keyBytes, 'k');
  const std::string value(c.valueBytes, 'v');
  if (c.accepted) {
    store_.setString(key, value);
    EXPECT_EQ(store_.getString(key), value);
    // The longest key has to work for integers as well as for strings.
    store_.setInt(key, 9);
    EXPECT_EQ(store_.getInt(key), 9);
    return;
  }
  EXPECT_THROW(store_.setString(key, value), StoreError);
  // Two kinds of refusal part here. With a good key and a value that is too long, the key can hold
  // an earlier value, and the refused write must leave "before" in place.
  if (!key.empty() && key.size() <= ProgressStore::kMaxKeyBytes) {
    store_.setString(key, "before");
    EXPECT_THROW(store_.setString(key, value), StoreError);
    EXPECT_EQ(store_.getString(key), "before");
    return;
  }
  // Here the key itself is bad, empty or 257 bytes long. Reads throw as well, instead of treating
  // such a key as missing and returning the fallback.
  EXPECT_THROW(store_.setInt(key, 1), StoreError);
  EXPECT_THROW(store_.getInt(key), StoreError);
  EXPECT_THROW(store_.getString(key), StoreError);
  EXPECT_THROW(store_.hasKey(key), StoreError);
}

// The limits are spelled out as numbers, 256 bytes for a key and 65536 for a value, each tried at
// the limit and one byte past it. Changing a limit in the store makes a case here fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBounds,
    ::testing::Values(BoundCase{"EmptyKey", 0, 1, false}, BoundCase{"OneByteKey", 1, 1, true},
                      BoundCase{"LongestKey", 256, 1, true},
                      BoundCase{"KeyOneByteTooLong", 257, 1, false},
                      BoundCase{"LongestValue", 8, 64 * 1024, true},
                      BoundCase{"ValueOneByteTooLong", 8, 64 * 1024 + 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreBoundsMessage, SaysWhatWasTooLong) {
  TempFolder folder;
  Database database(folder.dataFolder());
  ProgressStore store(database);
  try {
    // One byte over the limit is 64 * 1024 + 1 = 65537, and the message must give that size along
    // with the key.
    store.setString("Info", std::string(ProgressStore::kMaxStringBytes + 1, 'v'));
    FAIL() << "an oversized value was stored";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("Info"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("65537"), std::string::npos) << error.what();
  }
}

// `paid` is what add() must return and `expected` the balance afterwards. A failing case prints
// as, for example, "20 + -50 -> 20 (refused)".
struct AddCase {
  int start;
  int amount;
  int expected;
  bool paid;
  friend std::ostream& operator<<(std::ostream& out, const AddCase& c) {
    return out << c.start << " + " << c.amount << " -> " << c.expected << (c.paid ? "" : " (refused)");
  }
};

class WalletAdd : public StoreTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(WalletAdd, StaysWithinZeroAndTheIntMaximum) {
  wallet_.set(GetParam().start);
  EXPECT_EQ(wallet_.add(GetParam().amount), GetParam().paid);
  EXPECT_EQ(wallet_.balance(), GetParam().expected);
}

// A spend larger than the balance is refused whole: 20 - 50 leaves 20. A gain past INT_MAX still
// counts as paid, but the excess is dropped: INT_MAX - 1 plus 5 gives INT_MAX. A negative start
// counts as 0 before the amount is applied, so -5 + 10 gives 10, not 5.
INSTANTIATE_TEST_SUITE_P(Cases, WalletAdd,
                         ::testing::Values(AddCase{0, 1500, 1500, true}, AddCase{100, -30, 70, true},
                                           AddCase{20, -20, 0, true},
                                           AddCase{20, -50, 20, false},  // refused: never below 0
                                           AddCase{0, INT_MIN, 0, false},
                                           AddCase{INT_MAX - 1, 5, INT_MAX, true},
                                           AddCase{INT_MAX, 1, INT_MAX, true},
                                           AddCase{INT_MAX, INT_MAX, INT_MAX, true},
                                           AddCase{INT_MAX, INT_MIN, INT_MAX, false},
                                           AddCase{INT_MAX, -INT_MAX, 0, true},
                                           AddCase{-5, 10, 10, true},  // a negative preset is held at 0
                                           AddCase{INT_MIN, -1, 0, false},
                                           AddCase{INT_MAX, -1, INT_MAX - 1, true}),
                         [](const ::testing::TestParamInfo<AddCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a case
                           // name, so a bare minus sign would not do. Names must also be unique:
                           // start and amount together differ in every case.
                           return "Start" + param_names::whole(info.param.start) + "Add" +
                                  param_names::whole(info.param.amount);
                         });

TEST_F(StoreTest, WalletAddsAccumulateFromNothing) {
  // No set() comes first, so the first add has to start from a wallet with nothing stored: 0 + 100
  // - 40 + 5 = 65.
  wallet_.add(100);
  wallet_.add(-40);
  wallet_.add(5);
  EXPECT_EQ(wallet_.balance(), 65);
}

TEST(StoreOutsideEdits, ValuesNoWriteCouldStoreReadAsMissingOrSaturated) {
  TempFolder folder;
  fs::path file;
  {
    // Opened and closed once so that the tables exist for the raw inserts below.
    Database database(folder.dataFolder());
    file = database.file();
  }
  // 4294967296 is 2^32, which cut down to 32 bits would read as 0. The printf call repeats 'x'
  // 70000 times, past the 65536 byte limit on strings. Nine billion coins do not fit an int.
  editFile(file,
           "INSERT INTO progress VALUES('big', 4294967296), ('real', 1.5), ('blob', x'01'),"
           " ('huge', printf('%.*c', 70000, 'x'));"
           "INSERT INTO wallet VALUES('coins', 9000000000)");
  Database database(folder.dataFolder());
  ProgressStore store(database);
  EXPECT_EQ(store.getInt("big", -1), -1);
  EXPECT_EQ(store.getInt("real", -1), -1);
  EXPECT_EQ(store.getInt("blob", -1), -1);
  EXPECT_EQ(store.getString("blob", "fb"), "fb");
  EXPECT_EQ(store.getString("huge", "fb"), "fb");
  CoinWallet wallet(database);
  EXPECT_EQ(wallet.balance(), INT_MAX);
  // The spend counts from the held balance, not the stored one: 9000000000 - 1 would still read as
  // INT_MAX.
  wallet.add(-1);
  EXPECT_EQ(wallet.balance(), INT_MAX - 1);
}

// A file that is not a database is kept, byte for byte, beside a fresh one: never deleted, and
// never in the way of the next start.
TEST(StoreOpen, AFileThatIsNotADatabaseIsKeptAsideAndAFreshOneStarted) {
  TempFolder folder;
  fs::create_directories(folder.dataFolder());
  const fs::path file = folder.dataFolder() / "progress.db";
  {
    std::ofstream out(file, std::ios::binary);
    out << std::string(8192, '\x5a');  // more than a page, so the header is read and refused
  }
  std::string report;
  {
    // The sink keeps just the latest message, so the checks below hold only if the report about
    // the damaged file is the last one made.
    Database database(folder.dataFolder(), [&](Severity, const std::string& message) { report = message; });
    ProgressStore(database).setInt("MainStory", 2);
  }
  EXPECT_NE(report.find("not a database"), std::string::npos) << report;
  size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(folder.dataFolder())) {
    // Skips the fresh progress.db and whatever SQLite keeps beside it, leaving only files that
    // were set aside.
    if (!entry.path().filename().string().starts_with("progress.db.damaged-")) continue;
    ++kept;
    EXPECT_EQ(entry.file_size(), 8192u);
    EXPECT_NE(report.find(entry.path().string()), std::string::npos) << report;
  }
  EXPECT_EQ(kept, 1u);
  Database database(folder.dataFolder());
  EXPECT_EQ(ProgressStore(database).getInt("MainStory"), 2);
}

TEST(StoreOpen, AFolderThatCannotBeMadeIsAClearError) {
  TempFolder folder;
  // A regular file as the parent makes creating the folder fail even for root, whom folder
  // permissions would not stop.
  const fs::path blocker = folder.path() / "blocker";
  std::ofstream(blocker) << "a file where the data folder should be";
  try {
    Database database(blocker / "data");
    FAIL() << "opened a database under a regular file";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find(blocker.string()), std::string::npos)
        << error.what();
  }
}

TEST(StoreOpen, ADatabaseFileThatIsAFolderIsAClearError) {
  TempFolder folder;
  // The folder takes the exact name of the database file, so the data folder itself is fine and
  // only opening the file can fail.
  fs::create_directories(folder.dataFolder() / "progress.db");
  try {
    Database database(folder.dataFolder());
    FAIL() << "opened a folder as a database";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("progress.db"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace sniper::store
