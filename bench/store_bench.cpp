// Cost of the progress store's calls on a real database file. A write is measured as the game
// makes it: committed before the call returns. Targets: a durable setInt at most 15 us median;
// the longest write of a long session (scene changes settling the log between) at most 0.5 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

// 20,000 writes to 40 keys, a scene change (settle) after every 500, well past the log's
// bound: every write timed alone, the longest and the median reported.
void BM_LongestWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    BenchFolder folder;
    Database database(folder.path());
    ProgressStore store(database);
    std::vector<double> micros;
    micros.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
      const auto start = Clock::now();
      store.setInt("key" + std::to_string(i % 40), i);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if ((i + 1) % 500 == 0) database.settle();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["longest_us"] = micros.back();
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["median_us"] = micros[micros.size() / 2];
  }
}
BENCHMARK(BM_LongestWrite)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor of the row above: 20,000 plain 1 KB writes into a file (the size of a log page),
// no database. On a busy machine its longest write shows what the kernel alone costs.
void BM_LongestWriteFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    BenchFolder folder;
    fs::create_directories(folder.path());
    const int fd = ::open((folder.path() / "floor").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const std::string page(1048, 'p');
    std::vector<double> micros;
    micros.reserve(20000);
    for (int i = 0; i < 20000; ++i) {
      const auto start = Clock::now();
      benchmark::DoNotOptimize(::pwrite(fd, page.data(), page.size(), static_cast<off_t>(i % 500) * 1048));
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    ::close(fd);
    std::sort(micros.begin(), micros.end());
    state.counters["longest_us"] = micros.back();
    state.counters["p999_us"] = micros[micros.size() * 999 / 1000];
    state.counters["median_us"] = micros[micros.size() / 2];
  }
}
BENCHMARK(BM_LongestWriteFloor)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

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
