// The window's frame rate in the mission scene: each level named on the command line (the
// default: the busiest ones) is played to a few seconds into the mission by a script, then
// stepped and drawn as fast as it goes at 1280 x 720, the camera looking down the level with
// every vehicle, its road and its scenery in view. Prints frames a second for the whole frame
// and for the drawing alone, with the shapes drawn and their draw calls.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/sniper_window_bench [LEVEL ...]
//
// LEVEL is "KIND NUMBER": "0 13" is main story 14, "1 13" daily mission 14.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/window_front.h"
#include "script_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using sniper::window::WindowFront;

constexpr int kFrames = 300;

// Benches the runtime the script leaves.
class Bench : public sniper::app::ScriptFront {
 public:
  explicit Bench(WindowFront& front) : front_(front) {}
  void show(sniper::engine::Runtime& rt) override { front_.show(rt); }
  void screenshot(sniper::engine::Runtime&, const std::string&) override {}
  void finished(sniper::engine::Runtime& rt) override {
    times_ = front_.bench(rt, kFrames);
    shapes_ = front_.lastView().shapes.size();
  }
  WindowFront::BenchTimes times_;
  size_t shapes_ = 0;

 private:
  WindowFront& front_;
};

std::string script(int kind, int level) {
  std::ostringstream s;
  s << "content: " << SNIPER_SOURCE_DIR << "/content\n"
    << "store: { Tutorial: 1, LevelType: " << kind << ", CurrentLevel: " << level
    << ", Info: bench, Points: 100, P_Type: 0, P_Level: 0, G_Type: 0, G_Lvl: 0 }\n"
    << "start: GamePlay\nsteps:\n  - frames: 1\n  - press: /PopUps/InstructionPanel/OkBtn\n  - wait: 6\n";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<int, int>> levels = {{0, 13}, {0, 8}, {1, 13}};
  if (argc > 1) {
    levels.clear();
    for (int i = 1; i + 1 < argc; i += 2) levels.emplace_back(std::stoi(argv[i]), std::stoi(argv[i + 1]));
  }
  sniper::testing::TempDir dir;
  sniper::window::FrontConfig config;
  config.window = {.title = "sniper bench", .width = 1280, .height = 720, .vsync = false};
  WindowFront front(config);
  for (const auto& [kind, level] : levels) {
    const fs::path file = dir.path() / "bench.yaml";
    std::ofstream(file) << script(kind, level);
    Bench bench(front);
    sniper::app::ScriptOptions options;
    options.dataDir = dir.path() / ("data-" + std::to_string(kind) + "-" + std::to_string(level));
    options.front = &bench;
    std::ostringstream out, err;
    if (sniper::app::runScript(file, options, out, err) != 0) {
      std::cerr << "level " << kind << " " << level << ": " << err.str();
      return 1;
    }
    std::printf("level kind %d number %d at 1280 x 720: %.0f frames/s (drawing alone %.0f frames/s), %zu shapes\n", kind,
                level, kFrames / bench.times_.frames, kFrames / bench.times_.drawing, bench.shapes_);
  }
  return 0;
}
