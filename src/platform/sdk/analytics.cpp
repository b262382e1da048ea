/*
 * Turns each event into one line of JSON text, keeps it in a bounded in-memory queue and, when the
 * game saves, appends it to the event file.
 */
#include "platform/sdk/analytics.h"

#include <fstream>
#include <string>

#include "platform/engine/json_text.h"
#include "platform/engine/runtime.h"

namespace sniper::sdk {

Analytics& analytics(engine::Runtime& rt) { return rt.service<Analytics>(); }

std::filesystem::path Analytics::file() const { return rt_.dataDir() / kFileName; }

void Analytics::logEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  append("{\"event\":" + engine::jsonQuoted(name) + ",\"params\":{" + engine::jsonQuoted(parameter) + ":" + engine::jsonQuoted(value) + "}}");
}

void Analytics::logLevelUp() { append("{\"event\":" + engine::jsonQuoted(kLevelUp) + "}"); }

void Analytics::append(std::string line) {
  // Dropping the oldest line before adding keeps the queue within its limit: with 10000 lines
  // held, the next event leaves 10000.
  if (lines_.size() == kMaxKeptLines) lines_.pop_front();
  lines_.push_back(line);
  if (!rt_.config().saveProgress) return;  // nothing goes to the data folder
  // Set before the try block so that the warning still names a place when file() throws.
  std::string where = "the data folder";
  try {
    const std::filesystem::path path = file();
    where = path.string();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // A buffered write may fail only when flushed, so success needs both; otherwise control falls
    // through to the warning.
    if (out << line << '\n' && out.flush()) return;
  } catch (const std::exception&) {
    // A data folder that cannot be made is reported like any other failed write.
  }
  rt_.log().warning("analytics: could not write an event to " + where);
}

}  // namespace sniper::sdk
