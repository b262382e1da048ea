#pragma once
// Opening the progress store when the game starts, before any scene, so a data folder that
// cannot be used stops the game with one clear line instead of a mission that never starts.
#include <iosfwd>

#include "platform/engine/runtime.h"

namespace sniper::app {

// The exit code of `sniper run` and `sniper play` when the data folder cannot be opened.
constexpr int kStoreUnavailable = 3;

// Opens the store; on failure writes one line naming the folder, the reason and --no-save to
// `err` and returns false.
bool openStoreAtStart(engine::Runtime& rt, std::ostream& err);

}  // namespace sniper::app
