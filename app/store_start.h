#pragma once
// The store at the two ends of a command that plays. At start, before any scene, so a data
// folder that cannot be used stops the game with one clear line instead of a mission that
// never starts. At the end, so progress that could not be written (a full disk) is never lost
// in silence. And the end of a command that fails before it could play.
#include <functional>
#include <iosfwd>

#include "exit_codes.h"
#include "platform/engine/runtime.h"
#include "platform/engine/stop_request.h"

namespace sniper::app {

// Opens the store; on failure writes one line naming the folder, the reason and --no-save to
// `err` and returns false (the command then ends with kExitStoreUnavailable).
bool openStoreAtStart(engine::Runtime& rt, std::ostream& err);

// Tries once more to write what the store holds unwritten. When something is still not saved,
// says what and why on `err` and returns kExitUnsaved in place of a `code` of success or
// failure; any other code stands.
int finishSaving(engine::Runtime& rt, int code, std::ostream& err);

// A stop signal's end: one line naming the signal on `err`, then finishSaving; returns the
// signal's exit code (130, 143).
int stoppedBy(const engine::StopRequested& stop, engine::Runtime& rt, std::ostream& err);

// Runs a playing command and returns its exit code; when it throws, writes the reason on `err`
// and returns kExitUsage for a bad setting, kExitFailure for anything else.
int runPlaying(const std::function<int()>& command, std::ostream& err);

}  // namespace sniper::app
