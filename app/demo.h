#pragma once
// `sniper demo`: the game played from a first start, headless, by the autopilot: the tutorial,
// the gun shop (buying the gun the next mission requires), level selection and every
// main-story mission, then every daily mission (one a day, the device's date moving on a day
// each time) and every training mission. Every press, shot and wait is a script step, as in
// `sniper run`; `--record FILE` writes them as a script that replays the run to the same end.
// It prints one line per event a player would notice and, at the end, a table of the missions
// played (shots, hits, time, coins) and of what was achieved. Same seed, same game.
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/engine/settings.h"

namespace sniper::engine {
class Runtime;
}

namespace sniper::app {

struct DemoOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // kept, and gone on from; empty: a fresh temporary folder
  uint64_t seed = 0;
  std::optional<int> missions;    // main-story missions to play; all when unset
  std::filesystem::path record;   // when set, the run is written there as a script `sniper run` replays
  engine::Settings::Overrides settings;
};

// Returns 0 when every mission was completed, 1 when the demo could not go on, 2 on a bad
// setting, 3 when the data folder cannot be opened (before anything is printed), 4 when
// progress could not be saved, 130 or 143 when stopped by SIGINT or SIGTERM.
int runDemo(const DemoOptions& options, std::ostream& out, std::ostream& err);

// Plays one mission (kind 0 main story, 1 daily, 2 training; its number) of the default
// content in `rt` with the gun it asks for, from the loading screen to its outcome, telling
// it on `out`. Throws when the autopilot cannot complete it in three plays.
void playOneMission(engine::Runtime& rt, int kind, int number, std::ostream& out);

}  // namespace sniper::app
