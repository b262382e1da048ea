/*
 * Reads the balance from a write still pending before asking the table, and stores each change as
 * a whole new balance, so a retried write cannot count twice.
 */
#include "platform/store/coin_wallet.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace sniper::store {

namespace {

constexpr std::string_view kCurrency = "coins";

int withinRange(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

CoinWallet::CoinWallet(Database& database)
    : database_(database), select_(database.prepare("SELECT balance FROM wallet WHERE currency = ?1")) {}

int CoinWallet::balance() const {
  if (const Value* value = database_.pending(Table::Wallet, kCurrency)) return withinRange(std::get<int64_t>(*value));
  Query query(select_);
  if (!query.bind(1, kCurrency).step()) return 0;
  // Held within the range here too, since the file may have been edited outside the game.
  return withinRange(query.columnInt64(0));
}

bool CoinWallet::add(int amount) {
  // The sum is taken in 64 bits so it cannot overflow: 2147483647 plus 10 is clamped back to
  // 2147483647, while 5 plus -8 gives -3 and is refused.
  const int64_t after = int64_t{balance()} + amount;
  if (after < 0) return false;
  set(withinRange(after));
  return true;
}

void CoinWallet::set(int amount) { database_.write(Table::Wallet, kCurrency, int64_t{withinRange(amount)}); }

}  // namespace sniper::store
