// The monkey plays content with random input and stops at the first broken invariant with the
// seed, the frame and a script that replays the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_sniper.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out;
};

Outcome run(const std::string& arguments, const fs::path& errors) {
  const auto done = sniper::testing::runSniper(arguments + " 2>'" + errors.string() + "'");
  return {done.code, done.output};
}

std::string read(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Monkey, TheFixturesHoldEveryInvariant) {
  sniper::testing::TempDir dir;
  for (const char* content : {"content", "tests/fixtures/mission"}) {
    const Outcome outcome =
        run("monkey --frames 3000 --seed 5 --content '" + std::string(SNIPER_SOURCE_DIR) + "/" + content + "'",
            dir.path() / "err");
    EXPECT_EQ(outcome.code, 0) << content << "\n" << read(dir.path() / "err") << outcome.out.substr(0, 2000);
  }
}

// A button that hides itself leaves its screen with nothing to press: a soft lock.
TEST(Monkey, ASoftLockIsReportedWithItsSeedFrameAndAReplayScript) {
  sniper::testing::TempDir dir;
  const fs::path content = dir.path() / "content";
  fs::create_directories(content / "scenes");
  std::ofstream(content / "build.yaml") << "first: Only\nscenes: [Only]\n";
  std::ofstream(content / "scenes/Only.yaml")
      << "objects:\n  - name: Btn\n    components:\n"
         "      - { type: Button, onClick: [{ target: /Btn, call: SetActive, arg: false }] }\n";
  const Outcome outcome = run("monkey --frames 20000 --seed 9 --content '" + content.string() + "'", dir.path() / "err");
  const std::string message = read(dir.path() / "err");
  EXPECT_EQ(outcome.code, 1) << message;
  EXPECT_NE(message.find("seed 9, frame "), std::string::npos) << message;
  EXPECT_NE(message.find("nothing could be pressed"), std::string::npos) << message;

  // The script replays the run to that frame: the button is gone there too.
  std::ofstream(dir.path() / "replay.yaml") << outcome.out << "  - expect: { inactive: [/Btn] }\n";
  const Outcome replay = run("run '" + (dir.path() / "replay.yaml").string() + "' --no-save", dir.path() / "err");
  EXPECT_EQ(replay.code, 0) << read(dir.path() / "err") << outcome.out;
}

}  // namespace
