// Cost of the progress store's calls on a real database file. A write is measured as the game
// makes it: committed before the call returns. Target: a durable setInt at most 15 us median.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/store/coin_wallet.h"
#include "platform/store/database.h"
#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;
using sniper::store::CoinWallet;
using sniper::store::Database;
using sniper::store::ProgressStore;

// A data folder of its own for one benchmark run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::random_device seed;
    path_ = fs::temp_directory_path() /
            ("sniper-store-bench-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_SetIntDurable(benchmark::State& state) {
  BenchFolder folder;
  Database database(folder.path());
  ProgressStore store(database);
  int value = 0;
  for (auto _ : state) store.setInt("MainStory", ++value);  // a new value each time, a real write
}
BENCHMARK(BM_SetIntDurable)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
  BenchFolder folder;
  Database database(folder.path());
  ProgressStore store(database);
  store.setInt("MainStory", 3);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("MainStory"));
}
BENCHMARK(BM_GetInt)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WalletAdd(benchmark::State& state) {
  BenchFolder folder;
  Database database(folder.path());
  CoinWallet wallet(database);
  int amount = 1;
  for (auto _ : state) {
    wallet.add(amount);
    amount = -amount;  // keeps the balance from saturating, so every add writes a change
  }
}
BENCHMARK(BM_WalletAdd)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
