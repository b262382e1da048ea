// How the playing commands end when something outside goes wrong: a full disk is never lost in
// silence, SIGTERM and SIGINT stop the game and the demo cleanly with the store saved, a data
// folder held by another game or unusable is refused before anything is printed, and the demo
// plays on a fresh folder unless it is given one to go on from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <fstream>
#include <regex>

#include "support/child_game.h"
#include "support/http_server.h"
#include "support/run_sniper.h"
#include "support/temp_dir.h"
#include "support/case_printer.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using sniper::testing::ChildGame;

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// One value of the store's file, read as SQLite reads it.
std::string query(const fs::path& db, const std::string& sql) {
  sqlite3* connection = nullptr;
  std::string answer;
  if (sqlite3_open_v2(db.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        connection, sql.c_str(),
        [](void* into, int, char** values, char**) {
          *static_cast<std::string*>(into) += values[0] ? values[0] : "NULL";
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(connection);
  return answer;
}

class CommandEnds : public ::testing::Test {
 protected:
  fs::path data() const { return dir_.path() / "data"; }
  // A game that holds its data folder for a minute of the wall clock, until it is stopped.
  std::vector<std::string> holder() const {
    return {"play", "--real-time", "--seconds", "60", "--data-dir", data().string()};
  }
  sniper::testing::TempDir dir_;
};

// A data folder on a disk with a few kilobytes free: the demo plays to its end, then says what
// was not saved and ends with the exit code of lost progress, not success.
TEST_F(CommandEnds, AFullDiskDemoSaysWhatWasNotSavedAndExitsWithItsOwnCode) {
  ChildGame demo({"demo", "--data-dir", data().string()}, {.fileBytes = 12 * 1024});
  EXPECT_EQ(demo.wait(), 4) << demo.err;
  EXPECT_THAT(demo.out, HasSubstr("missions completed"));
  EXPECT_THAT(demo.out, testing::ContainsRegex("progress +not saved"));
  EXPECT_THAT(demo.err, HasSubstr("progress not saved: the coin balance"));
  EXPECT_THAT(demo.err, testing::ContainsRegex("the progress keys '[^']+'.* and [0-9]+ more \\(progress store .*disk"));
}

TEST_F(CommandEnds, ADemoWithRoomEndsSavedAndSucceeds) {
  const auto outcome = sniper::testing::runSniper("demo --missions 1 --data-dir '" + data().string() + "' 2>&1");
  EXPECT_EQ(outcome.code, 0) << outcome.output;
  EXPECT_THAT(outcome.output, testing::ContainsRegex("progress +saved"));
}

using ::sniper::testing::PrintTo;  // cases print as their names

struct StopCase {
  const char* name;
  int signal;
  bool inheritedIgnored;  // started as a shell starts a job in the background
  int code;
};

class StopSignal : public CommandEnds, public ::testing::WithParamInterface<StopCase> {};

// The frame under way finishes, the store is saved and closed, one line names the signal and
// the summary says how far the game got.
TEST_P(StopSignal, EndsTheGameCleanlyWithTheStoreSaved) {
  const StopCase& c = GetParam();
  std::ofstream(dir_.path() / "earlier.yaml") << "content: " << SNIPER_SOURCE_DIR
                                               << "/content\nstore: { Probe: 7 }\nsteps: [frames: 1]\n";
  ASSERT_EQ(sniper::testing::runSniper("run '" + (dir_.path() / "earlier.yaml").string() + "' --data-dir '" +
                                       data().string() + "' > /dev/null")
                .code,
            0);
  ChildGame game(holder(), {.ignoreInterrupt = c.inheritedIgnored});
  ASSERT_TRUE(game.waitForOutput("scene 'MainMenu' loaded")) << game.out;
  game.signal(c.signal);
  EXPECT_EQ(game.wait(), c.code) << game.err;
  EXPECT_EQ(game.err, std::string("stopped by ") + c.name + "\n");
  EXPECT_THAT(game.out, testing::ContainsRegex("played [0-9]+ frames \\([0-9.]+ s on the game's clock"));
  EXPECT_EQ(query(data() / "progress.db", "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(query(data() / "progress.db", "SELECT value FROM progress WHERE key = 'Probe'"), "7");
}

// The demo stopped while it waits to write (its reader has fallen behind, as a pager does)
// after a few missions: the write goes on, the mission under way is left, the table sums up
// what was played, and the coins it shows are the ones stored.
TEST_P(StopSignal, EndsTheDemoWithItsTableAndTheStoreSaved) {
  const StopCase& c = GetParam();
  ChildGame demo({"demo", "--data-dir", data().string()},
                 {.ignoreInterrupt = c.inheritedIgnored, .outputPipeBytes = 4096});
  ASSERT_TRUE(demo.waitUntilHeldWriting());
  demo.signal(c.signal);
  EXPECT_EQ(demo.wait(), c.code) << demo.err;
  EXPECT_EQ(demo.err, std::string("stopped by ") + c.name + "\n");
  EXPECT_THAT(demo.out, testing::ContainsRegex("\n  main story +[1-9][0-9]*\n"));
  EXPECT_THAT(demo.out, testing::ContainsRegex("\nprogress +saved\n"));
  std::smatch coins;
  ASSERT_TRUE(std::regex_search(demo.out, coins, std::regex("\ncoins +([0-9]+)\n"))) << demo.out;
  EXPECT_EQ(query(data() / "progress.db", "SELECT balance FROM wallet"), coins[1].str());
  EXPECT_EQ(query(data() / "progress.db", "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM, false, 143}, StopCase{"SIGINT", SIGINT, false, 130},
                                           StopCase{"SIGINT", SIGINT, true, 130}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                           return std::string(info.param.name) + (info.param.inheritedIgnored ? "InheritedIgnored" : "");
                         });

// A script stopped in the middle of a step that waits on the wall clock (a configuration that
// never arrives): the run says how far it got, and what the script stored is kept.
TEST_F(CommandEnds, AStoppedRunSaysWhereItStoppedAndKeepsTheStore) {
  sniper::testing::LocalHttpServer server;
  const fs::path script = dir_.path() / "script.yaml";
  std::ofstream(script) << "content: " << SNIPER_SOURCE_DIR << "/content\nstart: MainMenu\nstore: { Probe: 7 }\n"
                        << "steps:\n  - frames: 1\n  - wait_config: 60\n";
  ChildGame run({"run", script.string(), "--data-dir", data().string(), "--set",
                 "config_base_url=" + server.url("/trickle/"), "--set", "http_timeout_s=60"});
  ASSERT_TRUE(run.waitUntilCatching(SIGTERM));
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait(), 143) << run.err;
  EXPECT_THAT(run.out, testing::ContainsRegex("script.yaml: stopped at step [12] of 2, [0-9]+\\.[0-9][0-9] s of game time"));
  EXPECT_EQ(run.err, "stopped by SIGTERM\n");
  EXPECT_EQ(query(data() / "progress.db", "SELECT value FROM progress WHERE key = 'Probe'"), "7");
}

// The monkey stopped mid-run says how far it got, then names the signal.
TEST_F(CommandEnds, AStoppedMonkeySaysHowFarItGot) {
  ChildGame monkey({"monkey", "--frames", "100000000"});
  ASSERT_TRUE(monkey.waitUntilCatching(SIGTERM));
  monkey.signal(SIGTERM);
  EXPECT_EQ(monkey.wait(), 143) << monkey.err;
  EXPECT_THAT(monkey.out, testing::MatchesRegex("monkey: [1-9][0-9]* frames from seed 0, [0-9]+ actions, [0-9]+ scene "
                                                "loads, every invariant held; scene '[A-Za-z]+'\n"));
  EXPECT_EQ(monkey.err, "stopped by SIGTERM\n");
}

TEST_F(CommandEnds, ADemoOnAFolderHeldByAnotherGameSaysSoBeforePrintingAnything) {
  ChildGame holding(holder());
  ASSERT_TRUE(holding.waitForOutput("loaded")) << holding.out;
  ChildGame demo({"demo", "--data-dir", data().string()});
  EXPECT_EQ(demo.wait(), 3);
  EXPECT_EQ(demo.out, "");
  EXPECT_EQ(lines(demo.err), 1u) << demo.err;
  EXPECT_THAT(demo.err, HasSubstr("cannot open the data folder"));
  EXPECT_THAT(demo.err, HasSubstr("the data folder is held by another running game"));
}

TEST_F(CommandEnds, ADemoOnAFolderItCannotOpenIsOneLineAndExitCode3) {
  std::ofstream(dir_.path() / "file") << "a file where the folder should be";
  ChildGame demo({"demo", "--data-dir", (dir_.path() / "file" / "data").string()});
  EXPECT_EQ(demo.wait(), 3);
  EXPECT_EQ(demo.out, "");
  EXPECT_EQ(lines(demo.err), 1u) << demo.err;
}

// Without a folder every demo is a first start; with one it goes on from what the folder holds.
TEST_F(CommandEnds, TheDemoPlaysOnAFreshFolderUnlessGivenOneToGoOnFrom) {
  for (int n = 0; n < 2; ++n) {
    const auto fresh = sniper::testing::runSniper("demo --missions 1 2>&1");
    EXPECT_EQ(fresh.code, 0) << fresh.output;
    EXPECT_THAT(fresh.output, HasSubstr("a first start"));
  }
  const std::string onData = "demo --missions 1 --data-dir '" + data().string() + "' 2>&1";
  const auto first = sniper::testing::runSniper(onData);
  ASSERT_EQ(first.code, 0) << first.output;
  const auto again = sniper::testing::runSniper(onData);
  EXPECT_EQ(again.code, 0) << again.output;
  EXPECT_THAT(again.output, HasSubstr("going on from the game in " + data().string()));
  EXPECT_THAT(again.output, Not(HasSubstr("a first start")));
}

// `play --seconds` counts the game's clock, not the wall's: a download still on the wire when
// they are over is cut off, and the summary says so.
TEST_F(CommandEnds, PlaySaysWhichDownloadsItCutOff) {
  sniper::testing::LocalHttpServer server;
  const auto outcome = sniper::testing::runSniper("play --seconds 0.2 --no-save --set config_base_url=" +
                                                  server.url("/trickle/") + " 2>&1");
  EXPECT_EQ(outcome.code, 0) << outcome.output;
  EXPECT_THAT(outcome.output, HasSubstr("played 12 frames (0.20 s on the game's clock"));
  EXPECT_THAT(outcome.output, HasSubstr("1 download was still running and was cut off"));
}

}  // namespace
