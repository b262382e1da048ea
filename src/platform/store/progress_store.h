#pragma once
// The persistent key/value store of the game's progress: each key holds either a 32-bit
// integer or a string. A write is in effect for every later read at once, and committed when
// the call returns, so a run after a crash sees it too; a commit the disk refuses is retried
// later (see Database) while the value stays in effect.
//
// A key holds one type at a time: writing an integer over a string replaces it, and reading a
// key as the type it does not hold answers the reader's fallback, as game-engine settings
// stores do. Keys and strings are bounded because they may come from outside the program.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/store/database.h"

namespace sniper::store {

class ProgressStore {
 public:
  static constexpr size_t kMaxKeyBytes = 256;
  static constexpr size_t kMaxStringBytes = 64 * 1024;

  explicit ProgressStore(Database& database);  // the database must outlive the store

  // Each call below throws StoreError for an empty key or one over kMaxKeyBytes; reads also
  // when the database cannot be read.

  // The stored integer, or `fallback` when the key is missing or holds a string.
  int getInt(std::string_view key, int fallback = 0) const;
  // The stored string, or `fallback` when the key is missing or holds an integer.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  // Stores an integer, replacing whatever the key held.
  void setInt(std::string_view key, int value);
  // Stores a string, replacing whatever the key held; throws StoreError beyond kMaxStringBytes.
  void setString(std::string_view key, std::string_view value);
  // Whether the key holds a value of either type.
  bool hasKey(std::string_view key) const;
  // Moves with every write to the store (see Database::revision).
  uint64_t revision() const { return database_.revision(); }

 private:
  Database& database_;
  Statement select_;
};

}  // namespace sniper::store
