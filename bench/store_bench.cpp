// Cost of the progress store's calls on a real database file. A write is measured as the game
// makes it: committed before the call returns. Targets: a durable setInt at most 15 us median;
// the longest write of a long session (scene changes settling the log between) at most 0.5 ms.
// On a loaded machine the longest call is the scheduler's: the floor, in the same run, shows
// how long a plain file write waits when preempted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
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

// Every call of a run timed alone, with what the kernel did to the thread meanwhile: a call
// during which the thread was preempted (an involuntary switch) measures the scheduler, one
// that slept (a voluntary switch) waited for something (the disk, a lock, memory), and one
// neither is the call's own time. The figures are the longest of all, of the calls not
// preempted, and the median; a loaded machine shows its effect in the preempted count.
class CallTimes {
 public:
  explicit CallTimes(size_t calls) {
    micros_.reserve(calls);
    own_.reserve(calls);
  }

  template <class Call>
  void time(Call&& call) {
    using Clock = std::chrono::steady_clock;
    rusage before{};
    rusage after{};
    ::getrusage(RUSAGE_THREAD, &before);
    const auto start = Clock::now();
    call();
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    ::getrusage(RUSAGE_THREAD, &after);
    micros_.push_back(micros);
    if (after.ru_nivcsw != before.ru_nivcsw) {
      ++preempted_;
    } else {
      own_.push_back(micros);
      if (after.ru_nvcsw != before.ru_nvcsw) ++slept_;
    }
  }

  // The counters, each name after `prefix`.
  void report(benchmark::State& state, const std::string& prefix = "") {
    std::sort(micros_.begin(), micros_.end());
    state.counters[prefix + "longest_us"] = micros_.back();
    state.counters[prefix + "p999_us"] = micros_[micros_.size() * 999 / 1000];
    state.counters[prefix + "median_us"] = micros_[micros_.size() / 2];
    state.counters[prefix + "longest_unpreempted_us"] = own_.empty() ? 0 : *std::max_element(own_.begin(), own_.end());
    state.counters[prefix + "preempted"] = static_cast<double>(preempted_);
    state.counters[prefix + "slept"] = static_cast<double>(slept_);
  }

 private:
  std::vector<double> micros_;
  std::vector<double> own_;  // the calls not preempted
  int preempted_ = 0;
  int slept_ = 0;
};

constexpr int kLongRunWrites = 20000;

// 20,000 writes to 40 keys, a scene change (settle) after every 500, well past the log's bound.
// The settles (which sync, off the frame) are timed too, as settle_*.
void BM_LongestWrite(benchmark::State& state) {
  constexpr int kWritesPerScene = 500;
  for (auto _ : state) {
    BenchFolder folder;
    Database database(folder.path());
    ProgressStore store(database);
    CallTimes writes(kLongRunWrites);
    CallTimes settles(kLongRunWrites / kWritesPerScene);
    for (int i = 0; i < kLongRunWrites; ++i) {
      const std::string key = "key" + std::to_string(i % 40);
      writes.time([&] { store.setInt(key, i); });
      if ((i + 1) % kWritesPerScene == 0) settles.time([&] { database.settle(); });
    }
    writes.report(state);
    settles.report(state, "settle_");
  }
}
BENCHMARK(BM_LongestWrite)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor of the row above: 20,000 plain writes of a log page and its frame header (1 KB and
// 24 bytes) into a file, no database. On a busy machine it shows what the kernel alone costs.
void BM_LongestWriteFloor(benchmark::State& state) {
  for (auto _ : state) {
    BenchFolder folder;
    fs::create_directories(folder.path());
    const int fd = ::open((folder.path() / "floor").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const std::string frame(1048, 'p');
    CallTimes times(kLongRunWrites);
    for (int i = 0; i < kLongRunWrites; ++i) {
      const auto at = static_cast<off_t>(i % 500) * 1048;
      times.time([&] { benchmark::DoNotOptimize(::pwrite(fd, frame.data(), frame.size(), at)); });
    }
    ::close(fd);
    times.report(state);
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
