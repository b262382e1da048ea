#include "platform/store/coin_wallet.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace sniper::store {

namespace {

constexpr std::string_view kCurrency = "coins";

int saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

}  // namespace

CoinWallet::CoinWallet(Database& database)
    : select_(database.prepare("SELECT balance FROM wallet WHERE currency = ?1")),
      upsert_(database.prepare("INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
                               "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance")) {}

int CoinWallet::balance() const {
  Query query(select_);
  if (!query.bind(1, kCurrency).step()) return 0;
  // Saturated here too, since the file may have been edited outside the game.
  return saturate(query.columnInt64(0));
}

void CoinWallet::add(int amount) { set(saturate(int64_t{balance()} + amount)); }

void CoinWallet::set(int amount) {
  Query query(upsert_);
  query.bind(1, kCurrency).bind(2, int64_t{amount}).step();
}

}  // namespace sniper::store
