// Durability against a killed process: a game playing and saving is killed with SIGKILL at a
// random moment, again and again; every write acknowledged before the kill is there after it,
// and the database passes SQLite's integrity check. SNIPER_KILL_ROUNDS sets how many rounds
// (a few in every test run; thousands for a long run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/runtime.h"
#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"
#include "support/temp_dir.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

const fs::path kMission = fs::path(SNIPER_SOURCE_DIR) / "tests/fixtures/mission";

// What the child sends before its first write: its store is open and its scene loaded.
constexpr int kReady = -1;

// The child: plays the mission fixture's scenes, writing a rising number each frame and
// telling the parent each one the store has acknowledged, until it is killed.
[[noreturn]] void playAndSave(const fs::path& data, int ackPipe, int start) {
  engine::Runtime rt({.contentDir = kMission, .dataDir = data, .echo = engine::LogLevel::Error});
  rt.openStore();
  rt.loadSceneNow("GamePlay");
  if (::write(ackPipe, &kReady, sizeof kReady) != sizeof kReady) ::_exit(2);
  for (int i = start + 1;; ++i) {
    rt.store().setInt("Seq", i);
    rt.wallet().set(i);
    if (::write(ackPipe, &i, sizeof i) != sizeof i) ::_exit(2);
    rt.step();
    if (i % 40 == 0) rt.loadSceneNow(i % 80 == 0 ? "GamePlay" : "MainMenu");  // checkpoints
  }
}

std::string integrity(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(db);
  return answer;
}

// Waits up to a minute for the child to say its store is open; false if it never does.
bool waitForReady(int fd) {
  pollfd ready{fd, POLLIN, 0};
  int value = 0;
  return ::poll(&ready, 1, 60000) == 1 && ::read(fd, &value, sizeof value) == sizeof value && value == kReady;
}

int rounds() {
  const char* set = std::getenv("SNIPER_KILL_ROUNDS");
  return set && std::atoi(set) > 0 ? std::atoi(set) : 8;
}

TEST(KilledWhilePlaying, EveryAcknowledgedWriteSurvivesAndTheFileStaysSound) {
  testing::TempDir dir;
  const fs::path data = dir.path() / "data";
  std::mt19937 random(12345);
  int acknowledged = 0;  // the last value a child was told is stored
  int written = 0;       // the last value found stored; the next child counts on from it
  int acks = 0;          // acknowledgements over every round
  for (int round = 0; round < rounds(); ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      playAndSave(data, fds[1], written);
    }
    ::close(fds[1]);
    // The kill falls while the game plays and saves, never before its store is open, however
    // slowly a loaded machine starts the child.
    const bool ready = waitForReady(fds[0]);
    if (ready) std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 60000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << "round " << round << ": the game never opened its store";
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";
    for (int value = 0; ::read(fds[0], &value, sizeof value) == sizeof value; ++acks) acknowledged = value;
    ::close(fds[0]);

    ASSERT_EQ(integrity(data / "progress.db"), "ok") << "round " << round;
    store::Database database(data);
    // At least what was acknowledged; one more when the kill fell between a commit and its
    // acknowledgement.
    const int seq = store::ProgressStore(database).getInt("Seq");
    ASSERT_GE(seq, acknowledged) << "round " << round;
    ASSERT_LE(seq, std::max(acknowledged, written) + 1) << "round " << round;
    ASSERT_GE(store::CoinWallet(database).balance(), acknowledged) << "round " << round;
    written = seq;
  }
  // A run in which no write was ever acknowledged tested nothing.
  EXPECT_GT(acks, 0) << "no write was acknowledged before any kill";
  std::cout << rounds() << " kills, " << acks << " acknowledged writes\n";
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().starts_with("progress.db.damaged")) << entry.path();
}

}  // namespace
}  // namespace sniper
