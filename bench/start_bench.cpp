// Whole-process rows, each beside a process that does nothing (/bin/true) as its floor:
//   `sniper --version`                                   at most 5 ms
//   `sniper run` of a one-step script on a fresh folder  at most 20 ms
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `arguments` (the program first) to its end, its output thrown away.
void runToEnd(benchmark::State& state, std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0 || waitpid(child, &status, 0) != child ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    state.SkipWithError(("could not run " + arguments[0]).c_str());
  posix_spawn_file_actions_destroy(&quiet);
}

void BM_ProcessFloor(benchmark::State& state) {
  for (auto _ : state) runToEnd(state, {"/bin/true"});
}
BENCHMARK(BM_ProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SniperVersion(benchmark::State& state) {
  for (auto _ : state) runToEnd(state, {SNIPER_SNIPER_EXE, "--version"});
}
BENCHMARK(BM_SniperVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The default content, one frame, on a data folder made by the run itself.
void BM_RunOneStepOnAFreshFolder(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("sniper-start-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "one.yaml") << "steps:\n  - frames: 1\n";
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path data = dir / ("data" + std::to_string(run++));
    state.ResumeTiming();
    runToEnd(state, {SNIPER_SNIPER_EXE, "run", (dir / "one.yaml").string(), "--keep-data", data.string()});
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RunOneStepOnAFreshFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
