#pragma once
// The player's coin balance, kept under the currency "coins" in the progress database. Every
// change is committed when the call returns. The balance saturates at the 32-bit signed range
// instead of wrapping; it may go negative, since the game checks affordability itself.
#include "platform/store/database.h"

namespace sniper::store {

class CoinWallet {
 public:
  explicit CoinWallet(Database& database);  // the database must outlive the wallet

  // Each call below throws StoreError when the database fails.

  int balance() const;   // coins held; 0 before the first write
  void add(int amount);  // adds `amount` (negative spends), saturating at the int range
  void set(int amount);  // replaces the balance (presets, tests)

 private:
  Statement select_;
  Statement upsert_;
};

}  // namespace sniper::store
