/*
 * Keeps progress values behind checked keys, with reads and writes both going through the
 * database. A read asks first for the value still pending there and runs the prepared SELECT only
 * when there is none, so a pending write hides the row in the file. A value of the wrong type or
 * outside the limits becomes the caller's fallback, while a bad key, or a string too long to
 * write, throws before the database is touched.
 */
#include "platform/store/progress_store.h"

#include <sqlite3.h>

#include <limits>

namespace sniper::store {

namespace {

void checkKey(std::string_view key) {
  if (key.empty()) throw StoreError("progress store: empty key");
  if (key.size() > ProgressStore::kMaxKeyBytes) {
    throw StoreError("progress store: key of " + std::to_string(key.size()) +
                     " bytes is longer than " + std::to_string(ProgressStore::kMaxKeyBytes));
  }
}

void checkString(std::string_view key, std::string_view value) {
  if (value.size() > ProgressStore::kMaxStringBytes) {
    throw StoreError("progress store: value of " + std::to_string(value.size()) +
                     " bytes for key \"" + std::string(key) + "\" is longer than " +
                     std::to_string(ProgressStore::kMaxStringBytes));
  }
}

// The bounds themselves pass: 2147483647 fits a 32-bit int, 2147483648 does not.
bool fitsInt(int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

ProgressStore::ProgressStore(Database& database)
    : database_(database), select_(database.prepare("SELECT value FROM progress WHERE key = ?1")) {}

int ProgressStore::getInt(std::string_view key, int fallback) const {
  checkKey(key);
  // A pending value settles the read alone: if it is a string, the fallback is returned even when
  // the file still holds an integer.
  if (const Value* value = database_.pending(Table::Progress, key)) {
    const int64_t* number = std::get_if<int64_t>(value);
    return number != nullptr ? static_cast<int>(*number) : fallback;
  }
  Query query(select_);
  // SQLite converts between types on request, so the type is tested first: a stored text "12"
  // gives the fallback, not 12.
  if (!query.bind(1, key).step() || query.columnType(0) != SQLITE_INTEGER) return fallback;
  // The file is outside input too: a value no write of ours could store reads as missing.
  int64_t value = query.columnInt64(0);
  return fitsInt(value) ? static_cast<int>(value) : fallback;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  checkKey(key);
  if (const Value* value = database_.pending(Table::Progress, key)) {
    const std::string* text = std::get_if<std::string>(value);
    return text != nullptr ? *text : std::string(fallback);
  }
  Query query(select_);
  if (!query.bind(1, key).step() || query.columnType(0) != SQLITE_TEXT) {
    return std::string(fallback);
  }
  std::string_view value = query.columnText(0);
  // The view is copied into a string while the query is still alive, since SQLite owns the
  // column's bytes.
  return std::string(value.size() <= kMaxStringBytes ? value : fallback);
}

void ProgressStore::setInt(std::string_view key, int value) {
  checkKey(key);
  // Widened to the int64_t that getInt looks for in a pending value.
  database_.write(Table::Progress, key, int64_t{value});
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
  checkKey(key);
  checkString(key, value);
  database_.write(Table::Progress, key, std::string(value));
}

bool ProgressStore::hasKey(std::string_view key) const {
  checkKey(key);
  if (database_.pending(Table::Progress, key) != nullptr) return true;
  Query query(select_);
  return query.bind(1, key).step();
}

}  // namespace sniper::store
