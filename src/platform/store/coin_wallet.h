#pragma once
// The player's coin balance, kept under the currency "coins" in the progress database. A
// change is in effect at once and committed as progress writes are (see Database). The
// balance stays within 0 and the 32-bit signed maximum: earnings saturate at the top, and a
// payment the balance cannot cover is refused.
#include "platform/store/database.h"

namespace sniper::store {

class CoinWallet {
 public:
  explicit CoinWallet(Database& database);  // the database must outlive the wallet

  // Reads throw StoreError when the database cannot be read.

  int balance() const;   // coins held; 0 before the first write
  // Adds `amount` (negative pays), saturating at the top. Returns false, changing nothing,
  // for a payment larger than the balance.
  bool add(int amount);
  void set(int amount);  // replaces the balance, held within the range (presets, tests)
  // Moves with every write to the store (see Database::revision).
  uint64_t revision() const { return database_.revision(); }

 private:
  Database& database_;
  Statement select_;
};

}  // namespace sniper::store
