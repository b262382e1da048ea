#pragma once
// `sniper monkey`: plays the content headless with random input (presses on active,
// interactable buttons, operations, shots, zooms, ad outcomes, date jumps, time-scale changes,
// back-key presses, scene changes) and checks every frame that the game stays sound:
//   - the coin balance is never negative (and so never wrapped);
//   - a kind's stored progress never passes its last mission plus one;
//   - no object stands at a NaN or infinite position;
//   - the time scale is one the game uses;
//   - no screen stays without anything to press for a minute (a soft lock).
// Every action is a script step, so a broken invariant comes with a script that replays the
// run up to that frame with `sniper run`.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace sniper::app {

struct MonkeyOptions {
  std::filesystem::path contentDir;
  int64_t frames = 10000;
  uint64_t seed = 0;
};

// 0 when every frame held; 1 at the first broken invariant (the seed, frame and what broke
// to `err`, the replay script to `out`); 2 when the content cannot be played. A stop signal
// prints the summary of the frames played so far and throws StopRequested on.
int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sniper::app
