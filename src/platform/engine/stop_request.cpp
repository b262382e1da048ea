#include "platform/engine/stop_request.h"

#include <signal.h>

#include <csignal>

namespace sniper::engine {

namespace {

volatile std::sig_atomic_t requested = 0;

void onStopSignal(int signal) { requested = signal; }

}  // namespace

std::string StopRequested::name() const {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
  }
}

void installStopHandlers() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // One signal asks; the handler then goes back to the default, so a second one ends a game
  // that does not stop. A call the signal comes in (the game writing to a reader that has
  // fallen behind) goes on: broken off, it would fail the output stream and lose the summary.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int stopSignal() { return requested; }

void clearStopRequest() { requested = 0; }

}  // namespace sniper::engine
