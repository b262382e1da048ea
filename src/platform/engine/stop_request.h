#pragma once
// A stop asked for from outside the game: SIGINT (Ctrl-C) or SIGTERM (the system shutting the
// game down). The signal only marks the request; the frame under way finishes, and then
// Runtime::step throws StopRequested, so the command that drives the game can save the store,
// say what stopped it and sum up what was played.
#include <string>

namespace sniper::engine {

// Thrown by Runtime::step at the end of the frame in which a stop was asked for. It is no
// std::exception on purpose: handlers of failures do not take a stop for one.
struct StopRequested {
  int signal;
  std::string name() const;  // "SIGINT", "SIGTERM"
  int exitCode() const { return 128 + signal; }  // 130 and 143, as shells report them
};

// Catches SIGINT and SIGTERM from now on, also where an ignored one was inherited (a game
// started in the background of a script). A second signal ends the process at once.
void installStopHandlers();
// The signal that asked for a stop, or 0.
int stopSignal();
// Forgets a stop asked for (tests).
void clearStopRequest();

}  // namespace sniper::engine
