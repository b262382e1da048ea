/*
 * Turns a StoreError raised by opening the store into one printed line and false; other exceptions
 * reach the caller.
 */
#include "store_start.h"

#include <ostream>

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

}  // namespace sniper::app
