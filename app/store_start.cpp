/*
 * Turns the ways a playing command can fail, at its start, at its end or by a stop signal, into a
 * line on `err` and a result for the caller. A signal's end runs through the same last save as a
 * normal one.
 */
#include "store_start.h"

#include <ostream>

#include "platform/engine/settings.h"
#include "platform/store/database.h"

namespace sniper::app {

bool openStoreAtStart(engine::Runtime& rt, std::ostream& err) {
  try {
    rt.openStore();
    return true;
  } catch (const store::StoreError& e) {
    err << "cannot open the data folder: " << e.what() << " (--no-save plays without saving)\n";
    return false;
  }
}

int finishSaving(engine::Runtime& rt, int code, std::ostream& err) {
  const std::string unsaved = rt.saveStore();
  if (unsaved.empty()) return code;
  err << "progress not saved: " << unsaved << "; it is lost when the game ends\n";
  // A signal's code passed in by stoppedBy stays as it is; the message above is then the one sign
  // of the unsaved progress.
  return code == kExitSuccess || code == kExitFailure ? kExitUnsaved : code;
}

int stoppedBy(const engine::StopRequested& stop, engine::Runtime& rt, std::ostream& err) {
  err << "stopped by " << stop.name() << "\n";
  return finishSaving(rt, stop.exitCode(), err);
}

int runPlaying(const std::function<int()>& command, std::ostream& err) {
  try {
    return command();
  } catch (const engine::SettingsError& e) {
    err << e.what() << "\n";
    return kExitUsage;
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return kExitFailure;
  }
}

}  // namespace sniper::app
