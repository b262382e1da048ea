#pragma once
// A `sniper` command running beside the test: its standard output and error are read through
// pipes, it can be waited for line by line and sent a signal, and its exit code is kept.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace sniper::testing {

// How a ChildGame starts.
struct ChildStart {
  bool ignoreInterrupt = false;  // SIGINT ignored, as a shell starts a job in the background
  // > 0: it may write files of at most that many bytes, as a disk with that much room left
  // would (its output pipes are not files).
  rlim_t fileBytes = 0;
  // > 0: its standard output holds this many bytes unread (at least a page) before a write
  // waits, as with a reader that has fallen behind.
  int outputPipeBytes = 0;
};

class ChildGame {
 public:
  // Starts `sniper ARGUMENTS...`.
  explicit ChildGame(std::vector<std::string> arguments, ChildStart start = {}) {
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    if (start.outputPipeBytes > 0) ::fcntl(out[1], F_SETPIPE_SZ, start.outputPipeBytes);
    // Made before the fork: the child only calls what is safe between fork and exec.
    std::vector<char*> argv{const_cast<char*>(SNIPER_SNIPER_EXE)};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const rlimit limit{start.fileBytes, start.fileBytes};
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      if (start.ignoreInterrupt) ::signal(SIGINT, SIG_IGN);
      if (start.fileBytes > 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~ChildGame() {
    if (pid_ > 0 && code_ == kRunning) {
      ::kill(pid_, SIGKILL);
      wait();
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }
  ChildGame(const ChildGame&) = delete;
  ChildGame& operator=(const ChildGame&) = delete;

  // How long a wait gives the game before it fails: generous, since a loaded two-core machine
  // running the sanitizer build takes tens of seconds to start one; a wait ends at the sign.
  static constexpr double kPatience = 120;

  // Reads standard output until it holds `text` (true) or `seconds` pass or it ends (false).
  bool waitForOutput(const std::string& text, double seconds = kPatience) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (out.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readSome(out_, out, static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  void signal(int number) { ::kill(pid_, number); }
  // Waits until the game catches `number` (its stop handlers are in place: true), or `seconds`
  // pass (false).
  bool waitUntilCatching(int number, double seconds = kPatience) {
    return waitFor([&] { return (caughtSignals() >> (number - 1) & 1) != 0; }, seconds);
  }
  // Waits until the game is held in a write to its standard output, which nothing reads
  // while the test does not (true), or `seconds` pass (false).
  bool waitUntilHeldWriting(double seconds = kPatience) {
    const std::string writingOut = std::to_string(SYS_write) + " 0x1 ";
    return waitFor([&] { return blockedCall().rfind(writingOut, 0) == 0; }, seconds);
  }
  // Waits for the end; the exit code, or -1 when a signal ended it.
  int wait() {
    if (code_ != kRunning) return code_;
    // Both pipes at once: a game that fills one while the test reads only the other would
    // wait for ever.
    pollfd pipes[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* into[] = {&out, &err};
    while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
      if (::poll(pipes, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i)
        if (pipes[i].revents != 0 && !readAvailable(pipes[i].fd, *into[i])) pipes[i].fd = -1;  // poll skips it
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }

  std::string out;
  std::string err;

 private:
  static constexpr int kRunning = -2;
  // Looks at the process every millisecond until `seen` (true) or `seconds` pass (false).
  template <class Seen>
  static bool waitFor(Seen seen, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!seen()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The process's line `name` in /proc/PID/status ("SigCgt:\t..."), or empty.
  std::string status(const std::string& name) const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(file, line);)
      if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
    return {};
  }
  // The signals it catches, bit N-1 for signal N.
  uint64_t caughtSignals() const {
    const std::string mask = status("SigCgt");
    return mask.empty() ? 0 : std::stoull(mask, nullptr, 16);
  }
  // The call the process waits in, as /proc tells it ("NUMBER ARGUMENTS..."), or "running".
  std::string blockedCall() const {
    std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
    std::string line;
    std::getline(call, line);
    return line;
  }
  static bool readSome(int fd, std::string& into, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, timeoutMs) > 0 && readAvailable(fd, into);
  }
  // One read of what the pipe holds; false at its end.
  static bool readAvailable(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int code_ = kRunning;
};

}  // namespace sniper::testing
