#pragma once
// How many passes of a background job (a configuration download, a run of picture downloads)
// have started and ended, per runtime, so that scripts and tests can wait for them to end.
#include "platform/engine/runtime.h"

namespace sniper {

struct PassCounter {
  int started = 0;
  int ended = 0;
  bool running() const { return ended < started; }
};

// One runtime's counter for the job `Tag`: `rt.service<Passes<Reader>>()`.
template <class Tag>
struct Passes : PassCounter {
  explicit Passes(engine::Runtime&) {}
};

// Counts a pass from its construction to its end, however it ends: a routine that holds one
// counts as ended also when it is stopped with its object.
class PassInFlight {
 public:
  explicit PassInFlight(PassCounter& counter) : counter_(counter) { ++counter_.started; }
  ~PassInFlight() { ++counter_.ended; }
  PassInFlight(const PassInFlight&) = delete;
  PassInFlight& operator=(const PassInFlight&) = delete;

 private:
  PassCounter& counter_;
};

}  // namespace sniper
